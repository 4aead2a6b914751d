// The list of screens: build indices and their layout files; broken entries are skipped and
// reported by line, a list that does not read at all says why.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/screen_list.h"

namespace {

TEST(ScreenList, ReadsEachIndexAndItsFileAndSkipsBrokenEntriesByLine) {
  const std::string text =
      "<?xml version=\"1.0\"?>\n<screens>\n"
      "  <screen index=\"0\" file=\"intro.xml\"/>\n"
      "  <screen index=\"4\" file=\"play.xml\"/>\n"
      "  <screen index=\"x\" file=\"a.xml\"/>\n"
      "  <screen index=\"-1\" file=\"a.xml\"/>\n"
      "  <screen index=\"1.5\" file=\"a.xml\"/>\n"
      "  <screen file=\"a.xml\"/>\n"
      "  <screen index=\"99999999999\" file=\"a.xml\"/>\n"
      "  <screen index=\"2\" file=\"../../secret.xml\"/>\n"
      "  <screen index=\"2\" file=\"sub\\x.xml\"/>\n"
      "  <screen index=\"2\"/>\n"
      "  <screen index=\"4\" file=\"other.xml\"/>\n"
      "</screens>";
  // Broken entries alone do not make the list fail: they go to skipped, and ok() stays true.
  engine::ScreenList list = engine::parseScreenList(text);
  ASSERT_TRUE(list.ok()) << list.error;
  // Index 2 is absent because its three entries were all refused, and 4 keeps play.xml although
  // other.xml follows.
  EXPECT_EQ(list.files, (std::map<int, std::string>{{0, "intro.xml"}, {4, "play.xml"}}));
  // A missing attribute is reported as empty quotes, and 99999999999 is refused because it does
  // not fit the int key.
  const std::vector<std::string> skipped = {
      "screens/screens.xml:5: a screen index must be a whole number of 0 or more, got \"x\"",
      "screens/screens.xml:6: a screen index must be a whole number of 0 or more, got \"-1\"",
      "screens/screens.xml:7: a screen index must be a whole number of 0 or more, got \"1.5\"",
      "screens/screens.xml:8: a screen index must be a whole number of 0 or more, got \"\"",
      "screens/screens.xml:9: a screen index must be a whole number of 0 or more, got \"99999999999\"",
      "screens/screens.xml:10: screen 2 needs a plain file name, got \"../../secret.xml\"",
      "screens/screens.xml:11: screen 2 needs a plain file name, got \"sub\\x.xml\"",
      "screens/screens.xml:12: screen 2 needs a plain file name, got \"\"",
      "screens/screens.xml:13: screen 4 is listed again; the first entry is kept",
  };
  EXPECT_EQ(list.skipped, skipped);
}

TEST(ScreenList, AListThatDoesNotReadSaysWhyAndWhere) {
  std::string deep;
  for (int i = 0; i < 30000; ++i) deep += "<a>\n";
  for (int i = 0; i < 30000; ++i) deep += "</a>";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"<screens>\n<screen index=\"0\" file=\"a.xml\">\n</screens>", "screens/screens.xml:3: Start-end tags mismatch"},
      {"<layouts/>", "screens/screens.xml:1: the document element must be <screens>"},
      {"", "screens/screens.xml:1: No document element found"},
      {"<screens>\n" + deep + "</screens>",
       "screens/screens.xml:65: elements nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    engine::ScreenList list = engine::parseScreenList(c.text);
    EXPECT_EQ(list.error, c.error);
    // A list that fails yields no files at all, even when an entry was opened before the error.
    EXPECT_TRUE(list.files.empty());
  }
}

}  // namespace
