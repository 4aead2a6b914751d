// The contrast rule of the content checker: labels against the fills drawn under them.
#include <gtest/gtest.h>

#include "table_test_util.h"
#include "tables/content/LayoutContrast.h"

using namespace tables::content;

namespace {

std::string Screen(const std::string& objects) {
  return "<?xml version=\"1.0\"?>\n<screen name=\"t\">\n" + objects + "</screen>\n";
}

TEST(LayoutContrast, RatiosAndThresholdsFollowWcag) {
  // The lightest colour against the darkest: (1 + 0.05) / (0 + 0.05) is 21, the largest ratio
  // there is.
  EXPECT_NEAR(ContrastRatio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({255, 255, 255, 255}, {0xf0, 0xc3, 0x6a, 255}), 1.65, 0.01);
  EXPECT_NEAR(ContrastRatio({255, 255, 255, 255}, {0xa4, 0xa9, 0xe8, 255}), 2.23, 0.01);
  // These four pairs bracket the cutoffs for large text, which needs 3.0 in place of 4.5: plain
  // text turns large above 22 and by 24, bold text above 18 and by 20.
  EXPECT_EQ(RequiredContrast(22, false), 4.5);
  EXPECT_EQ(RequiredContrast(18, true), 4.5);
  EXPECT_EQ(RequiredContrast(20, true), 3.0);
  EXPECT_EQ(RequiredContrast(24, false), 3.0);
}

TEST(LayoutContrast, WhiteOnMustardFailsWithItsLine) {
  const auto problems = CheckLabelContrast(tables_test::ReadFile(TEST_FIXTURES_DIR "/layouts/white_on_mustard.xml"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 5);
  EXPECT_NE(problems[0].message.find("#ffffff on #f0c36a is 1.65:1"), std::string::npos) << problems[0].message;
}

TEST(LayoutContrast, TheBackdropIsWhatTheRendererDrawsUnderTheLabel) {
  // The objects are listed in drawing order, and what lies under a label decides its case. In the
  // dim layer case alpha 99 is 153 of 255, or 0.6: red becomes 0.6 * 43 + 0.4 * 255, about 128, so
  // dark ink that reads well on the panel alone fails on the mix.
  struct Case {
    const char* what;
    std::string objects;
    size_t problems;
  } cases[] = {
      {"dark ink on the same fill", R"(<object name="B"><rect w="200" h="80" color="#f0c36a"/><label text="Go" size="30" bold="true"/></object>)", 0},
      {"a fill of a sibling drawn earlier",
       R"(<object name="P"><rect w="600" h="600" color="#a4a9e8"/></object><object name="L"><label text="x" size="20" color="#ffffff"/></object>)", 1},
      {"a hidden popup's panel does not cover a shown label",
       R"(<object name="L"><label text="x" size="20"/></object><object name="Pop" shown="false"><rect w="720" h="1280" color="#4a3b47"/></object>)", 0},
      {"a label in a hidden popup is measured against that popup",
       R"(<object name="Pop" shown="false"><rect w="500" h="500" color="#8fd3b6"/><object name="T"><label text="x" size="40" color="#ffffff"/></object></object>)", 1},
      {"a dim layer blends over the fill under it",
       R"(<object name="P"><rect w="700" h="700" color="#fffaf4"/></object><object name="D"><rect w="720" h="1280" color="#2b1f2a99"/><label text="x" size="20" color="#4a3b47"/></object>)", 1},
      {"a label straight on a picture is not measured",
       R"(<object name="P"><rect w="700" h="700" color="#fffaf4"/><sprite name="pic" w="600" h="600"/><label text="x" size="20" color="#ffffff"/></object>)", 0},
      {"an outline that stands out passes",
       R"(<object name="P"><rect w="700" h="700" color="#fffaf4"/><label text="READY" size="110" bold="true" color="#ffffff" outline="#4a3b47"/></object>)", 0},
      {"a label beside the fill, not on it",
       R"(<object name="B"><rect w="100" h="100" color="#f0c36a"/></object><object name="L" x="300"><label text="x" size="20" color="#ffffff"/></object>)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckLabelContrast(Screen(c.objects)).size(), c.problems) << c.what;
}

TEST(LayoutContrast, ALayoutNestedPastTheCapIsOneProblemNotACrash) {
  std::string objects;
  for (int i = 0; i < 30000; ++i) objects += "<object name=\"o\">\n";
  for (int i = 0; i < 30000; ++i) objects += "</object>";
  const auto problems = CheckLabelContrast("<screen name=\"deep\">\n" + objects + "</screen>");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 65);
  EXPECT_EQ(problems[0].message, "layout elements nested more than 64 deep");
}

}  // namespace
