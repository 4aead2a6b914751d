#pragma once
// "Move my game" in the options: the game's transfer code to copy to the other device, and a
// code pasted here, checked and shown beside the game it would replace, taken only after the
// player confirms (the replaced game is kept as a copy first: GameTransfer).
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/serialization/transfer_code.h"

namespace engine {
class LabelWidget;
class Object;
}  // namespace engine

class MoveGameMenu : public engine::Component {
  COMPONENT(MoveGameMenu)

 public:
  // Request flag: close the popup (the back key).
  static inline bool closeChk = false;
  static constexpr int kMenu = 18;  // GM::menuChk while the popup is open
  // The code last shown (a class field, so --dump-state and scripts see it).
  static inline std::string shownCode;

  engine::Object* _movePop = nullptr;
  engine::LabelWidget* _codeText = nullptr;
  engine::LabelWidget* _copyLabel = nullptr;
  engine::LabelWidget* _message = nullptr;
  engine::LabelWidget* _thisGame = nullptr;
  engine::LabelWidget* _codeGame = nullptr;
  engine::Object* _replaceBtn = nullptr;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  // Opens over the options with the game's code as it stands now.
  void Open();
  void Close();
  void Copy();
  // Reads the clipboard's text as a code.
  void Paste();
  // Checks a code (pasted, or from the page's address) and shows what it holds, or why not.
  void Check(const std::string& text);
  void Replace();

  // The code last shown, and the game of the code last checked (when it was good).
  bool pending() const { return pending_.has_value(); }

 private:
  int menuBefore_ = 0;
  std::string offered_;  // the code the game was started with, offered at the first frame
  std::optional<engine::TransferGame> pending_;
};
