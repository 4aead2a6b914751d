// The screen reader's rule of the content checker: every control has a name to be heard by.
#include <gtest/gtest.h>

#include "tables/content/LayoutNames.h"

using namespace tables::content;

namespace {

// Runs each snippet through the name check as a small screen of its own and expects either no
// problem or exactly one. A control can get its name from a label on it or inside it, from a key,
// or from an object above it.
TEST(LayoutNames, EveryControlHasANameFromALabelAKeyOrTheObjectItLiesOn) {
  // The only key known to the check. The label with key "x" below still names its control, so a
  // label's own key is not looked up by this check.
  const std::set<std::string> keys = {"btn_options"};
  struct Case {
    const char* what;
    const char* objects;
    const char* problem;  // nullptr: none
  } cases[] = {
      {"a label on it", R"(<object name="B"><button w="100" h="100" op="A.B"/><label text="Go"/></object>)", nullptr},
      {"a label inside it",
       R"(<object name="B"><button w="100" h="100" op="A.B"/><object name="L"><label key="x"/></object></object>)", nullptr},
      {"a dim layer needs none", R"(<object name="Dim"><button w="720" h="1280"/></object>)", nullptr},
      {"an icon with a key", R"(<object name="O"><sprite name="i"/><button w="88" h="88" label="btn_options" op="A.B"/></object>)",
       nullptr},
      {"an icon with a key not in the table", R"(<object name="O"><button w="88" h="88" label="nope" op="A.B"/></object>)",
       "control O: its name's key \"nope\" is not in Localization.csv"},
      {"an icon alone", R"(<object name="O"><sprite name="i"/><button w="88" h="88" op="A.B"/></object>)",
       "control O has no name for a screen reader"},
      {"only another control's label inside",
       R"(<object name="O"><button w="88" h="88" op="A.B"/><object name="In"><button w="88" h="88" op="A.C"/><label text="x"/></object></object>)",
       "control O has no name for a screen reader"},
      {"named by the card it lies on",
       R"(<object name="Card"><object name="Name"><label text="x"/></object><object name="Tap"><button w="88" h="88" labelFrom="Card" op="A.B"/></object></object>)",
       nullptr},
      {"a named picture inside it",
       R"(<object name="C"><button w="88" h="88" op="A.B"/><object name="F"><sprite name="i" label="btn_options"/></object></object>)",
       nullptr},
      {"a named picture whose key is not in the table",
       R"(<object name="F"><sprite name="i" label="nope"/></object>)",
       "picture F: its name's key \"nope\" is not in Localization.csv"},
      {"labelFrom an object not above it",
       R"(<object name="Card"/><object name="Tap"><button w="88" h="88" labelFrom="Card" op="A.B"/></object>)",
       "control Tap: labelFrom names \"Card\", which is not above it"},
  };
  for (const Case& c : cases) {
    const std::string xml = std::string("<?xml version=\"1.0\"?>\n<screen name=\"t\">\n") + c.objects + "\n</screen>\n";
    const auto problems = CheckControlNames(xml, keys);
    // The message is chosen conditionally because there is no first problem to print when the list
    // is empty, as it should be.
    if (!c.problem) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0].message);
      continue;
    }
    // Must stop the test on failure, since the next lines read the first problem.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].line, 3) << c.what;
    // Searching backwards from position 0 can match only at the start, so the expected text is a
    // prefix and the message may go on after it.
    EXPECT_EQ(problems[0].message.rfind(c.problem, 0), 0u) << c.what << ": " << problems[0].message;
  }
}

}  // namespace
