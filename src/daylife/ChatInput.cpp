#include "daylife/ChatInput.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(ChatInput)
REGISTER_CLASS_FIELDS(ChatInput, CLASS_FIELD(ChatInput, textUpdate), CLASS_FIELD(ChatInput, outActionText),
                      CLASS_FIELD(ChatInput, textResetChk))
