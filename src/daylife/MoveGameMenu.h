#pragma once
// "Move my game" in the options: the game's transfer code to copy or type on the other device,
// with a QR code that opens the web game there with the code; and a code typed on the keypad
// (or the keyboard) or pasted here, checked and shown beside the game it would replace, taken
// only after the player confirms (the replaced game is kept as a copy first: GameTransfer).
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/serialization/transfer_code.h"

namespace engine {
class LabelWidget;
class Object;
class SpriteWidget;
}  // namespace engine

class MoveGameMenu : public engine::Component {
  COMPONENT(MoveGameMenu)

 public:
  // Request flag: close the popup (the back key).
  static inline bool closeChk = false;
  static constexpr int kMenu = 18;  // GM::menuChk while the popup is open
  // The code last shown, and the address its QR code holds (class fields, so --dump-state and
  // scripts see them).
  static inline std::string shownCode;
  static inline std::string shownAddress;
  // The keypad's characters: Crockford's base32, as the code is written. The keys are the
  // objects MoveKey_<character>, MoveErase and MoveCheck under the keypad.
  static constexpr const char* kKeys = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // More characters than any code has are not taken (every ending and item: 68).
  static constexpr size_t kMaxTyped = 72;

  engine::Object* _movePop = nullptr;
  engine::Object* _exportView = nullptr;
  engine::Object* _importView = nullptr;
  engine::Object* _keypad = nullptr;
  engine::Object* _compareView = nullptr;
  engine::LabelWidget* _codeText = nullptr;
  engine::LabelWidget* _copyLabel = nullptr;
  engine::SpriteWidget* _qrPicture = nullptr;
  engine::LabelWidget* _typedText = nullptr;
  engine::LabelWidget* _message = nullptr;
  engine::LabelWidget* _thisGame = nullptr;
  engine::LabelWidget* _codeGame = nullptr;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Opens over the options with the game's code as it stands now (the export view).
  void Open();
  void Close();
  void Copy();
  // The import view: the keypad and "Paste a code".
  void Enter();
  // From the comparison back to the keypad, from the keypad back to the code.
  void Back();
  // Reads the clipboard's text as a code.
  void Paste();
  // The keypad: a character, the last one taken away, the code typed checked as a paste is.
  void Type(char c);
  void Erase();
  void CheckTyped();
  // Checks a code (typed, pasted, or from the page's address) and shows what it holds beside
  // this game, or why not.
  void Check(const std::string& text);
  void Replace();

  bool pending() const { return pending_.has_value(); }
  const std::string& typed() const { return typed_; }

 private:
  enum class View { Closed, Export, Import, Compare };
  void show(View v);
  void showTyped();
  void makeQr();
  int menuBefore_ = 0;
  View view_ = View::Closed;
  std::string offered_;  // the code the game was started with, offered at the first frame
  std::optional<engine::TransferGame> pending_;
  std::string typed_;    // the keypad's characters, without dashes
  std::string qrName_;   // the QR code's picture in the sprite atlas
  float qrSide_ = 0;     // the most the layout gives the QR code
};
