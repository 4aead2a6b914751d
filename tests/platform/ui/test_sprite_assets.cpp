// Every sprite in assets/sprites is an SVG that SDL2_image rasterizes with nanosvg at load time.
// nanosvg quietly drops what it does not support (a missing shape, a flat gradient), so these
// tests load each file the way the game does and look for the known ways a sprite goes wrong.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSpriteDir = fs::path(GAME_ASSETS_DIR) / "sprites";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::vector<fs::path> spriteFiles() {
  std::vector<fs::path> files;
  if (!fs::is_directory(kSpriteDir)) return files;
  for (const auto& e : fs::directory_iterator(kSpriteDir))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Loads through IMG_Load like the game and converts to one known pixel layout.
SurfacePtr loadArgb(const fs::path& p) {
  SurfacePtr raw(IMG_Load(p.string().c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr loadArgbFromText(const std::string& svg) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr raw(IMG_LoadTyped_RW(rw, 1, "SVG"));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const Uint32*>(row)[x];
}

int visiblePixels(SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((pixelAt(s, x, y) >> 24) > 16) ++n;
  return n;
}

bool isPlainNumber(const char* v) {
  if (!v || !*v) return false;
  char* end = nullptr;
  std::strtod(v, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  return end && *end == '\0';
}

// nanosvg takes the coordinates of a gradient in bounding-box units only as percentages: a
// gradient written with plain fractions (x2="1", r="0.5") renders as one flat colour. Returns
// one line per such gradient; empty when every gradient is safe.
std::vector<std::string> flatGradients(const pugi::xml_document& doc) {
  std::vector<std::string> found;
  static const char* const kCoords[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
  for (const char* tag : {"linearGradient", "radialGradient"}) {
    for (const auto& hit : doc.select_nodes((std::string("//") + tag).c_str())) {
      const pugi::xml_node n = hit.node();
      if (std::string(n.attribute("gradientUnits").value()) == "userSpaceOnUse") continue;
      for (const char* c : kCoords) {
        const pugi::xml_attribute a = n.attribute(c);
        if (a && isPlainNumber(a.value()))
          found.push_back(std::string(tag) + " #" + n.attribute("id").value() + " " + c + "=\"" + a.value() + "\"");
      }
    }
  }
  return found;
}

// Elements and colour forms that nanosvg skips without a word.
std::vector<std::string> unsupportedFeatures(const pugi::xml_document& doc, const std::string& text) {
  std::vector<std::string> found;
  for (const char* tag : {"text", "use", "clipPath", "mask", "image", "filter", "pattern"})
    if (doc.select_node((std::string("//") + tag).c_str())) found.push_back(std::string("<") + tag + ">");
  if (text.find("rgba(") != std::string::npos) found.push_back("rgba() colour");
  return found;
}

class SpriteAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = spriteFiles();
    ASSERT_FALSE(files_.empty()) << "no sprites found in " << kSpriteDir;
  }
  std::vector<fs::path> files_;
};

TEST_F(SpriteAssets, EverySpriteTheGameNamesIsPresent) {
  std::vector<std::string> names = {"room_bg", "gym_bg", "study_bg", "play_bg", "art_bg", "outside_bg",
                                    "ui_back_1", "ui_back_2", "done_mark"};
  for (int i = 2; i <= 8; ++i) names.push_back("ui_1_" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) {
    names.push_back("cell" + std::to_string(i) + "_1");
    names.push_back("cell" + std::to_string(i) + "_2");
  }
  for (const char* act : {"gym", "study", "play", "art"})
    for (int i = 1; i <= 5; ++i)
      for (int layer = 1; layer <= 2; ++layer)
        names.push_back(std::string(act) + std::to_string(i) + "_" + std::to_string(layer));
  names.push_back("outside1_1");
  names.push_back("outside1_2");
  // The phone event chat (named in code).
  for (const char* n : {"katoc_1", "katoc_2", "ui_talkbox1", "ui_talkbox2", "ui_talkbox_1", "ui_talkbox_2",
                        "ui_2_5", "ui_2_6", "ui_2_7", "ui_2_8"})
    names.push_back(n);
  for (const char* icon : {"food", "sleep", "wash", "rest", "out", "home", "gym", "study", "play", "art",
                           "options", "album", "ending", "dayend", "heart", "clock", "day", "gen"})
    names.push_back(std::string("icon_") + icon);

  for (const auto& n : names) EXPECT_TRUE(fs::exists(kSpriteDir / (n + ".svg"))) << "missing sprite " << n;
  // These names mean "no picture" and must never resolve to a file.
  for (const char* none : {"0", "1"}) EXPECT_FALSE(fs::exists(kSpriteDir / (std::string(none) + ".svg")));
}

TEST_F(SpriteAssets, EverySpriteALayoutNamesIsPresent) {
  const fs::path screens = fs::path(GAME_ASSETS_DIR) / "screens";
  for (const auto& e : fs::directory_iterator(screens)) {
    if (e.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(e.path().string().c_str())) << e.path();
    for (auto x : doc.select_nodes("//sprite")) {
      const std::string n = x.node().attribute("name").value();
      if (n.empty() || n == " " || n == "0" || n == "1") continue;
      EXPECT_TRUE(fs::exists(kSpriteDir / (n + ".svg")) || fs::exists(kSpriteDir / (n + ".png")))
          << e.path().filename().string() << " names a missing sprite " << n;
    }
  }
}

TEST_F(SpriteAssets, EverySpriteLoadsAtItsDeclaredSizeAndIsNotBlank) {
  for (const auto& f : files_) {
    SCOPED_TRACE(f.filename().string());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(f.string().c_str())) << "not well-formed XML";
    const pugi::xml_node root = doc.child("svg");
    ASSERT_TRUE(root) << "root element is not <svg>";
    const int w = root.attribute("width").as_int();
    const int h = root.attribute("height").as_int();
    ASSERT_GT(w, 0) << "no width attribute";
    ASSERT_GT(h, 0) << "no height attribute";

    SurfacePtr s = loadArgb(f);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    // A small overlay (a few bubbles, a face) still covers far more than this.
    EXPECT_GT(visiblePixels(s.get()), s->w * s->h / 200) << "sprite renders (almost) nothing";
  }
}

TEST_F(SpriteAssets, GradientsAreWrittenSoTheyDoNotRenderFlat) {
  for (const auto& f : files_) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(f.string().c_str())) << f;
    for (const auto& g : flatGradients(doc)) ADD_FAILURE() << f.filename().string() << ": " << g;
  }
}

TEST_F(SpriteAssets, NoSpriteUsesWhatTheRasterizerSkips) {
  for (const auto& f : files_) {
    const std::string text = readText(f);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << f;
    for (const auto& u : unsupportedFeatures(doc, text)) ADD_FAILURE() << f.filename().string() << ": " << u;
  }
}

// The game draws "<name>_1" (body) and "<name>_2" (face and props) at one position and scale, so
// the two layers of a creature pose must share one frame.
TEST_F(SpriteAssets, CreatureLayersComeInPairsOfOneSize) {
  std::set<std::string> stems;
  for (const auto& f : files_) stems.insert(f.stem().string());
  for (const auto& stem : stems) {
    if (stem.size() < 3 || stem.compare(stem.size() - 2, 2, "_1") != 0) continue;
    const std::string base = stem.substr(0, stem.size() - 2);
    if (base.rfind("ui_", 0) == 0) continue;  // ui_back_1 / ui_1_x are not layer pairs
    const std::string other = base + "_2";
    SCOPED_TRACE(base);
    ASSERT_TRUE(stems.count(other)) << "body layer without its overlay";
    SurfacePtr a = loadArgb(kSpriteDir / (stem + ".svg"));
    SurfacePtr b = loadArgb(kSpriteDir / (other + ".svg"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->w, b->w);
    EXPECT_EQ(a->h, b->h);
  }
}

// Pins the gradient rule on the installed SDL2_image: the written forms the checker accepts
// really show a blend, and the form it rejects is the one that renders flat.
TEST(SpriteGradientRule, AcceptedFormsBlendAndTheRejectedFormIsFlagged) {
  struct Case {
    const char* gradient;
    bool flagged;
  };
  const Case cases[] = {
      {R"svg(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)svg", false},
      {R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="64">)svg", false},
      {R"svg(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gradient);
    const std::string svg =
        std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"><defs>)svg") +
        c.gradient +
        R"svg(<stop offset="0%" stop-color="#ff0000"/><stop offset="100%" stop-color="#0000ff"/></linearGradient>)svg"
        R"svg(</defs><rect x="0" y="0" width="64" height="64" fill="url(#g)"/></svg>)svg";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.c_str()));
    EXPECT_EQ(!flatGradients(doc).empty(), c.flagged);
    if (c.flagged) continue;
    SurfacePtr s = loadArgbFromText(svg);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_NE(pixelAt(s.get(), 32, 2), pixelAt(s.get(), 32, 61)) << "accepted gradient renders flat";
  }
}

TEST(SpriteGradientRule, UnsupportedFeaturesAreFound) {
  const std::string svg =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><text x="0" y="8">a</text>)svg"
      R"svg(<rect width="8" height="8" fill="rgba(0,0,0,0.5)"/></svg>)svg";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(svg.c_str()));
  const auto found = unsupportedFeatures(doc, svg);
  EXPECT_EQ(found, (std::vector<std::string>{"<text>", "rgba() colour"}));
}

}  // namespace
