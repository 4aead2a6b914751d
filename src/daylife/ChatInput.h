#pragma once
// The talk log: a scrolling list of the outdoor week's day headers and reports, with an optional
// input field for the player's own lines.
#include <string>

#include "platform/engine/component.h"

namespace engine {
class TextListWidget;
class InputFieldWidget;
}  // namespace engine

class ChatInput : public engine::Component {
  COMPONENT(ChatInput)

 public:
  static inline bool textUpdate = false;
  static inline std::string outActionText;
  static inline bool textResetChk = false;

  engine::TextListWidget* textList = nullptr;
  engine::InputFieldWidget* mInput = nullptr;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;
  void EnterTextAdd();
  void TextReset();
  void OnSubmit();
};
