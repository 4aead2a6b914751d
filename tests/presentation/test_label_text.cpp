// Labels written from per-frame steps: the text shown is always what was asked for, a localizing
// label gives up its key as with setText, and a label kept showing a value is written again when
// the value or the label changes.
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "presentation/LabelText.h"

TEST(LabelText, NumbersReadAsToStringWritesThem) {
  engine::LabelWidget label;
  for (int n : {0, 7, -3, 1000, 2147483647, -2147483647 - 1}) {
    ShowNumber(&label, n);
    EXPECT_EQ(label.text(), std::to_string(n));
  }
  ShowNumber(nullptr, 5);  // a label the layout left out
  ShowText(nullptr, "x");
}

TEST(LabelText, ALocalizingLabelGivesUpItsKeyEvenForTheTextItShows) {
  engine::LabelWidget label;
  label.setKey("day");
  const std::string shown = label.text();
  ShowText(&label, shown);
  EXPECT_FALSE(label.localizing());
  EXPECT_EQ(label.text(), shown);
}

TEST(LabelText, AKeptValueIsWrittenAgainWhenItOrTheLabelChanges) {
  engine::LabelWidget a, b;
  ShownNumber gen;
  gen.show(&a, 0);  // the first write, though 0 is what an unwritten value holds
  EXPECT_EQ(a.text(), "0");
  gen.show(&a, 3);
  EXPECT_EQ(a.text(), "3");
  gen.show(&b, 3);  // the step's label is another one now (its screen was built again)
  EXPECT_EQ(b.text(), "3");

  ShownText time;
  time.show(&a, "");
  EXPECT_EQ(a.text(), "");
  time.show(&a, "Full");
  EXPECT_EQ(a.text(), "Full");
  time.show(&a, "02 : 59");
  EXPECT_EQ(a.text(), "02 : 59");
}
