/*
 * Both writers end in ShowText, which leaves a label alone when it already reads the text.
 */
#include "presentation/LabelText.h"

#include <charconv>

#include "platform/ui/widgets.h"

void ShowText(engine::LabelWidget* label, std::string_view text) {
  if (!label) return;
  // A localizing label is written even when the text matches, so it gives up its key.
  if (!label->localizing() && label->text() == text) return;
  label->setText(std::string(text));
}

void ShowNumber(engine::LabelWidget* label, int number) {
  if (!label) return;
  char buf[16];  // an int's 11 characters at most
  const auto end = std::to_chars(buf, buf + sizeof buf, number).ptr;
  ShowText(label, std::string_view(buf, static_cast<size_t>(end - buf)));
}
