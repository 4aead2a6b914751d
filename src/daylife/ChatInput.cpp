/*
 * Fills the talk log from two sources. Other code puts a line in outActionText and raises
 * textUpdate, which update() turns into one append, while the player's own lines arrive through
 * OnSubmit.
 */
#include "daylife/ChatInput.h"

#include "platform/engine/class_fields.h"
#include "platform/engine/object.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(ChatInput)
REGISTER_CLASS_FIELDS(ChatInput, CLASS_FIELD(ChatInput, textUpdate), CLASS_FIELD(ChatInput, outActionText),
                      CLASS_FIELD(ChatInput, textResetChk))

void ChatInput::declare(engine::Declarer& d) {
  d.ref("textList", textList);
  d.op("EnterTextAdd", &ChatInput::EnterTextAdd);
  d.op("TextReset", &ChatInput::TextReset);
  d.op("OnSubmit", &ChatInput::OnSubmit);
}

void ChatInput::start() {
  textResetChk = false;
  textUpdate = false;
  mInput = object()->get<engine::InputFieldWidget>();
  if (mInput) mInput->onSubmit = [this] { OnSubmit(); };
}

void ChatInput::update() {
  // There is room for one pending line, so a second one set before this step replaces the first.
  // Adding comes before clearing: with both requested, the list ends empty.
  if (engine::TakeRequest(textUpdate)) EnterTextAdd();
  if (engine::TakeRequest(textResetChk)) TextReset();
}

void ChatInput::EnterTextAdd() { textList->Add(outActionText); }

void ChatInput::TextReset() { textList->Clear(); }

void ChatInput::OnSubmit() {
  if (!textList || !mInput) return;
  const std::string text = engine::StripSymbols(mInput->value);
  // A line with nothing left after stripping is not added, and the field keeps its contents and
  // focus.
  if (text.empty()) return;
  textList->Add(text);
  mInput->value.clear();
  mInput->RemoveFocus();
}
