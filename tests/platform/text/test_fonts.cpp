// Fonts: every run of text gets a face that has its letters, and a script that no installed
// font has is named once in the log with the package that brings it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "platform/text/text_renderer.h"

namespace {

namespace fs = std::filesystem;
using engine::DevLog;
using engine::TextRenderer;

// Points fontconfig at a configuration that sees only the given font folders.
void useOnlyFonts(const std::string& name, std::initializer_list<const char*> dirs) {
  // Each name gets its own folder and cache, so one test's font list is not mixed with another's.
  const fs::path root = fs::path(::testing::TempDir()) / ("fonts_" + name);
  fs::create_directories(root / "cache");
  std::ofstream conf(root / "fonts.conf");
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const char* d : dirs) conf << "  <dir>" << d << "</dir>\n";
  conf << "  <cachedir>" << (root / "cache").string() << "</cachedir>\n</fontconfig>\n";
  // Closing writes out the buffered text; the file must be complete and the variable set before
  // the reload, or the fonts would be looked up with the wrong list.
  conf.close();
  setenv("FONTCONFIG_FILE", (root / "fonts.conf").string().c_str(), 1);
  TextRenderer::instance().reloadFonts();
}

// These serve both as the folders to search and as the sign that the font packages are installed.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto";

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The languages' names in the log come from the language table, read with the texts.
    engine::Localization::instance().loadFile(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv");
    DevLog::instance().setSink(nullptr);
    DevLog::instance().clear();
    if (!fs::exists(kDejaVu) || !fs::exists(kNotoCjk)) GTEST_SKIP() << "needs fonts-dejavu-core and fonts-noto-cjk";
  }
  void TearDown() override {
    unsetenv("FONTCONFIG_FILE");
    TextRenderer::instance().reloadFonts();
    TextRenderer::instance().setLanguage("Values_en");
  }
  static size_t missingLines() {
    size_t n = 0;
    for (auto& l : DevLog::instance().lines()) n += l.find("no installed font") != std::string::npos;
    return n;
  }
};

TEST_F(Fonts, WithOnlyDejaVuKoreanIsNamedOnceWithItsPackageAndTheRestStillDraws) {
  useOnlyFonts("dejavu", {kDejaVu});
  auto& t = TextRenderer::instance();
  t.setLanguage("Values_kr");
  engine::TextStyle st;
  // Three renders of the same text must leave one line in the log, not three.
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* s = t.render("Day 12 안녕하세요", st);
    ASSERT_NE(s, nullptr);
    // The width shows that the surface is more than an empty sliver although the Korean letters
    // have no face.
    EXPECT_GT(s->w, 20);
    SDL_FreeSurface(s);
  }
  ASSERT_EQ(missingLines(), 1u);
  EXPECT_TRUE(DevLog::instance().contains("Korean"));
  EXPECT_TRUE(DevLog::instance().contains("fonts-noto-cjk"));
}

TEST_F(Fonts, ARunTheFirstFaceLacksTakesTheNextFaceThatHasIt) {
  // ⑴ is not in DejaVu Sans but is in Noto Sans CJK: the run moves to the face that has it.
  useOnlyFonts("dejavu_cjk", {kDejaVu, kNotoCjk});
  auto& t = TextRenderer::instance();
  // Guards the next check: if plain letters already came from the CJK font, finding it for the
  // longer text would not show a change of face.
  ASSERT_EQ(t.fontFileFor("Step").find("NotoSansCJK"), std::string::npos) << "the first face is DejaVu's";
  EXPECT_NE(t.fontFileFor("Step \u2474").find("NotoSansCJK"), std::string::npos) << t.fontFileFor("Step \u2474");
  engine::TextStyle st;
  SDL_Surface* s = t.render("Step \u2474", st);
  ASSERT_NE(s, nullptr);
  SDL_FreeSurface(s);
  // The second face has the character, so nothing may be reported as missing.
  EXPECT_EQ(missingLines(), 0u);
}

TEST_F(Fonts, TheSystemFontsCoverEveryLanguageOfTheGame) {
  // What scripts/setup.sh installs: no language shows boxes.
  auto& t = TextRenderer::instance();
  const std::pair<const char*, const char*> samples[] = {
      {"Values_kr", "안녕하세요 1"},    {"Values_ja", "こんにちは、世界。"}, {"Values_th", "สวัสดีครับ 12"},
      {"Values_ru", "Привет, мир"},     {"Values_vi", "Xin chào thế giới"},  {"Values_zn_hans", "你好，世界"},
      {"Values_zn_hant", "你好，世界"}, {"Values_de", "Grüße, Äpfel"}};
  engine::TextStyle st;
  for (auto [column, text] : samples) {
    t.setLanguage(column);
    SDL_Surface* s = t.render(text, st);
    ASSERT_NE(s, nullptr) << column;
    SDL_FreeSurface(s);
  }
  // The message is built only on failure, when the log holds at least one line, so back() has
  // something to return.
  EXPECT_EQ(missingLines(), 0u) << DevLog::instance().lines().back();
}

TEST(FontPackage, EachScriptNamesItsLanguageAndPackage) {
  struct Case {
    const char* text;
    const char* column;
    const char* language;
    const char* package;
  } cases[] = {
      {"안녕", "Values_kr", "Korean", "fonts-noto-cjk"},
      {"안녕", "Values_en", "Korean", "fonts-noto-cjk"},
      {"ひらがな", "Values_en", "Japanese", "fonts-noto-cjk"},
      {"你好", "Values_zn_hant", "Traditional Chinese", "fonts-noto-cjk"},
      {"你好", "Values_ru", "Chinese", "fonts-noto-cjk"},
      {"สวัสดี", "Values_th", "Thai", "fonts-thai-tlwg"},
      {"Привет", "Values_ru", "Russian", "fonts-noto-core"},
      {"chào", "Values_vi", "Vietnamese", "fonts-noto-core"},
  };
  // The languages' names come from the language table, read with the texts.
  ASSERT_TRUE(engine::Localization::instance().loadFile(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv"));
  for (const Case& c : cases) {
    const auto [language, package] = TextRenderer::fontPackageFor(c.text, c.column);
    EXPECT_EQ(language, c.language) << c.text << " in " << c.column;
    EXPECT_EQ(package, c.package) << c.text << " in " << c.column;
  }
}

}  // namespace
