// The sprite atlas reads a picture's own size from its SVG text. A size that is not a usable
// number, or a file past the sprite caps, is refused with a log line naming the file, and the
// sprite draws nothing; nothing throws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/assets/content_limits.h"
#include "platform/services/devlog.h"
#include "platform/ui/sprite_atlas.h"

namespace fs = std::filesystem;

namespace {

std::string svg(const std::string& attrs, const std::string& body = "<circle r=\"4\"/>") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attrs + ">\n" + body + "\n</svg>";
}

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(SvgSize, ReadsWidthAndHeightOrTheViewBox) {
  struct Case {
    std::string text;
    int w, h;
  } cases[] = {
      {svg("width=\"240\" height=\"96\""), 240, 96},
      {svg("width=\"240px\" height=\" 96 \" viewBox=\"0 0 10 10\""), 240, 96},
      {svg("width=\"12.6\" height=\"0.2\""), 13, 1},
      {svg("viewBox=\"-5 -5 340 280\""), 340, 280},
      {svg("viewBox=\"0,0,64,32\""), 64, 32},
      {"<?xml version=\"1.0\"?>\n<!-- art -->\n" + svg("width=\"4096\" height=\"1\""), 4096, 1},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(engine::svgSizeOf(c.text, "s.svg", w, h, error)) << c.text << ": " << error;
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

TEST(SvgSize, RefusesMalformedSizesAndFilesPastTheCaps) {
  struct Case {
    std::string name;
    std::string text;
    std::string error;  // what the message must hold
  } cases[] = {
      {"a dot", svg("width=\".\" height=\"10\""), "s.svg:1: width and height must be numbers above 0"},
      {"400 digits", svg("width=\"" + std::string(400, '9') + "\" height=\"10\""), "must be numbers above 0 and up to 4096"},
      {"zero", svg("width=\"0\" height=\"10\""), "(got \"0\" by \"10\")"},
      {"negative", svg("width=\"-24\" height=\"10\""), "width and height"},
      {"a unit", svg("width=\"12em\" height=\"10\""), "width and height"},
      {"a percentage", svg("width=\"100%\" height=\"100%\""), "width and height"},
      {"infinite", svg("width=\"1e999\" height=\"10\""), "width and height"},
      {"not a number", svg("width=\"nan\" height=\"10\""), "width and height"},
      {"too wide", svg("width=\"4097\" height=\"10\""), "width and height"},
      {"width only", svg("width=\"10\""), "width and height"},
      {"no size", svg(""), "no width and height, and no view box"},
      {"a short view box", svg("viewBox=\"0 0 10\""), "no view box of four numbers"},
      {"a view box of words", svg("viewBox=\"a b c d\""), "no view box"},
      {"not svg", "<html width=\"10\" height=\"10\"/>", "the document element is not <svg>"},
      {"not XML", "<svg width=\"10\"", "s.svg:1: "},
      {"empty", "", "No document element"},
      {"too deep", svg("width=\"10\" height=\"10\"", repeat("<g>\n", 70) + repeat("</g>", 70)),
       "s.svg:65: elements nested more than 64 deep"},
      {"too many elements", svg("width=\"10\" height=\"10\"", repeat("<rect width=\"1\" height=\"1\"/>", engine::limits::kSvgElements)),
       "s.svg:2: more than 5000 elements"},
      {"too many bytes", svg("width=\"10\" height=\"10\"", "<!--" + std::string(engine::limits::kSvgBytes, 'x') + "-->"),
       "bytes, more than the 1048576 a sprite may have"},
  };
  for (const Case& c : cases) {
    int w = 7, h = 7;
    std::string error;
    EXPECT_FALSE(engine::svgSizeOf(c.text, "s.svg", w, h, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SpriteAtlas, AMalformedPictureIsLoggedByFileAndDrawsNothing) {
  const fs::path dir = fs::temp_directory_path() / ("sprite_atlas_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "dot.svg") << svg("width=\".\" height=\"10\"");
  std::ofstream(dir / "digits.svg") << svg("width=\"" + std::string(400, '9') + "\" height=\"10\"");
  std::ofstream(dir / "fine.svg") << svg("width=\"24\" height=\"16\"");
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  auto& atlas = engine::SpriteAtlas::instance();
  const std::string before = atlas.root();
  atlas.setRoot(dir.string());

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  for (const char* name : {"dot", "digits"}) {
    int w = 0, h = 0;
    EXPECT_FALSE(atlas.exists(name));
    EXPECT_FALSE(atlas.nativeSize(name, w, h));
    EXPECT_EQ(atlas.texture(r, name, 32, 32), nullptr);
    EXPECT_EQ(atlas.loadSurface(name), nullptr);
    const std::string file = (dir / (std::string(name) + ".svg")).string();
    EXPECT_TRUE(engine::DevLog::instance().contains("sprite atlas: refused, it draws nothing: " + file + ":1: width"))
        << name;
  }
  EXPECT_FALSE(engine::DevLog::instance().contains("no picture named"));
  int w = 0, h = 0;
  EXPECT_TRUE(atlas.nativeSize("fine", w, h));
  EXPECT_EQ(w, 24);
  EXPECT_NE(atlas.texture(r, "fine", 24, 16), nullptr);
  // However large a sprite is drawn, it is rasterized within the side cap.
  EXPECT_NE(atlas.texture(r, "fine", 1 << 30, 16), nullptr);

  atlas.clearTextures();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  atlas.setRoot(before);
  fs::remove_all(dir);
}

}  // namespace
