#pragma once
// The talk log: a scrolling list of the outdoor week's day headers and reports.
#include <string>

#include "platform/engine/component.h"

class ChatInput : public engine::Component {
  COMPONENT(ChatInput)

 public:
  static inline bool textUpdate = false;
  static inline std::string outActionText;
  static inline bool textResetChk = false;
};
