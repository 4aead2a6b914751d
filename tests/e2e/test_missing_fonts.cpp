// A language whose letters no installed font has: the player is told, in English, which package
// brings them, and may play in English instead. The fonts are hidden with a fontconfig
// configuration that sees only the TrueType folders (DejaVu, Noto's core faces), not Noto CJK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/cli.h"

namespace {

namespace fs = std::filesystem;
using testing_support::hasLine;

constexpr const char* kTrueType = "/usr/share/fonts/truetype";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class MissingFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kTrueType) || !fs::exists(kNotoCjk)) GTEST_SKIP() << "needs fonts-noto-core and fonts-noto-cjk";
    const fs::path root = testing_support::tempPath("no_cjk_fonts");
    fs::create_directories(root / "cache");
    conf = (root / "fonts.conf").string();
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>"
                        << kTrueType << "</dir>\n  <cachedir>" << (root / "cache").string()
                        << "</cachedir>\n</fontconfig>\n";
  }
  // A headless run on the title (or `screen`) in `language`, with `script`; its log and state.
  testing_support::CliResult run(const std::string& language, const std::string& script, bool hideCjk, int screen = 1) {
    const std::string s = testing_support::writeTemp("fonts_" + language + ".txt", script);
    return testing_support::runGame("--headless --start-screen " + std::to_string(screen) +
                                        " --log - --dump-state --system-language " + language + " --script " + s,
                                    hideCjk ? "FONTCONFIG_FILE=" + conf : std::string());
  }
  std::string conf;
};

TEST_F(MissingFonts, WithoutACjkFontTheNoticeNamesThePackageInEnglishAndOffersEnglish) {
  for (const char* language : {"Japanese", "Korean", "ChineseSimplified"}) {
    SCOPED_TRACE(language);
    auto r = run(language, "until shown FontNoticeButtons within 5\nuntil hidden SaveNoticeOk within 1\n", true);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("the player is told to install fonts-noto-cjk"), std::string::npos) << r.out;
    // Playing in English closes the notice and switches the language.
    r = run(language, "until shown FontNoticeButtons within 5\ntap FontNoticeEnglish\nuntil hidden SaveNoticePop within 1\n", true);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "GM.languageNum=2")) << r.out;
  }
  // Closing it keeps the language the player had.
  const auto r = run("Japanese", "until shown FontNoticeButtons within 5\ntap FontNoticeClose\nuntil hidden SaveNoticePop within 1\n", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(hasLine(r.out, "GM.languageNum=3")) << r.out;
}

TEST_F(MissingFonts, ChoosingALanguageWhoseLettersAreMissingTellsTheSame) {
  const auto r = run("English",
                     "until screen == 4\n+1 tap OptionBtn\n+0.5 tap OptionLang\n+0.5 tap Language_ja_Btn\n"
                     "+0.5 tap LangChangeYes\nuntil shown FontNoticeButtons within 2\ntap FontNoticeEnglish\n"
                     "until hidden SaveNoticePop within 1\n",
                     true, 4);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("the player is told to install fonts-noto-cjk"), std::string::npos) << r.out;
  EXPECT_TRUE(hasLine(r.out, "GM.languageNum=2")) << r.out;
}

TEST_F(MissingFonts, LanguagesWhoseFontsAreThereGetNoNotice) {
  for (const auto& [language, hide] : {std::pair{"Japanese", false}, {"Russian", true}, {"English", true}}) {
    SCOPED_TRACE(language);
    const auto r = run(language, "+2 until hidden SaveNoticePop within 1\n", hide);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("the player is told"), std::string::npos) << r.out;
  }
}

}  // namespace
