// The sprite atlas reads a picture's own size from its SVG text. A size that is not a usable
// number, or a file past the sprite caps, is refused with a log line naming the file, and the
// sprite draws nothing; nothing throws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/assets/content_limits.h"
#include "platform/engine/object.h"
#include "platform/services/devlog.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"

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
      // What the rasterizer would be given is bounded too: each of these took it minutes.
      {"one polygon of 64,000 points", svg("width=\"100\" height=\"100\"", "<polygon points=\"" + repeat("1,2 3,4 ", 32000) + "\"/>"),
       "s.svg:2: a shape of 64000 points, more than the 1000 one shape may have"},
      {"a path of packed points", svg("width=\"100\" height=\"100\"", "<path d=\"M0 0" + repeat("l.5.5", 1001) + "\"/>"),
       "a shape of 1002 points"},
      {"many shapes, many points", svg("width=\"100\" height=\"100\"", repeat("<polyline points=\"" + repeat("1 1 ", 900) + "\"/>\n", 5)),
       "s.svg:6: more than 4000 points in all shapes"},
      {"a tiny dash", svg("width=\"100\" height=\"100\"", "<path d=\"M10 10 L90 10 L50 90 Z\" stroke=\"#000\" stroke-dasharray=\"0.0001 0.0001\"/>"),
       "the dash patterns cut the strokes into more than 5000 pieces"},
      {"a tiny dash from a group's style", svg("width=\"100\" height=\"100\"", "<g style=\"stroke:#000; stroke-dasharray: 0.001\"><circle r=\"40\"/></g>"),
       "more than 5000 pieces"},
      {"a tiny dash from a style sheet", svg("width=\"100\" height=\"100\"", "<style>.d{stroke-dasharray:0.01 0.01}</style><rect class=\"d\" width=\"90\" height=\"90\"/>"),
       "more than 5000 pieces"},
      {"a stroke wider than the picture", svg("width=\"100\" height=\"100\"", "<path d=\"M0 0 C10 10 20 20 30 0\" stroke=\"#000\" stroke-width=\"100000\"/>"),
       "a stroke wider than 30% of the picture"},
      {"a stroke widened by a transform", svg("width=\"100\" height=\"100\"", "<g transform=\"translate(5 5) scale(40)\"><line x2=\"1\" stroke=\"#000\" stroke-width=\"5\"/></g>"),
       "a stroke wider than 30% of the picture"},
      {"a picture filled over and over", svg("width=\"100\" height=\"100\"", repeat("<rect width=\"100\" height=\"100\" fill=\"#0f0\"/>", 41)),
       "the shapes fill and stroke the picture more than 40 times over"},
      {"outlines stretched by a transform", svg("viewBox=\"0 0 10 10\"", "<circle r=\"4\" transform=\"matrix(1e6 0 0 1e6 0 0)\"/>"),
       "the outlines are longer than 800 times the picture's diagonal"},
      {"a gradient of one stop", svg("width=\"100\" height=\"100\"", "<defs><linearGradient id=\"g\">\n<stop offset=\"0%\" stop-color=\"#f00\"/></linearGradient></defs><rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>"),
       "s.svg:2: a gradient of one stop"},
      {"a transform that is not a number", svg("width=\"100\" height=\"100\"", "<circle r=\"4\" transform=\"skewX(90)\"/>"),
       "s.svg:2: "},
  };
  for (const Case& c : cases) {
    int w = 7, h = 7;
    std::string error;
    EXPECT_FALSE(engine::svgSizeOf(c.text, "s.svg", w, h, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// A folder of pictures made for one test, the atlas pointed at it and a software renderer; all
// of it put back afterwards.
struct PictureFolder {
  fs::path dir;
  std::string before;
  SDL_Surface* screen = nullptr;
  SDL_Renderer* r = nullptr;
  explicit PictureFolder(const std::string& name,
                         std::initializer_list<std::pair<const char*, std::string>> files)
      : dir(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    for (const auto& [file, text] : files) std::ofstream(dir / (std::string(file) + ".svg")) << text;
    before = engine::SpriteAtlas::instance().root();
    engine::SpriteAtlas::instance().setRoot(dir.string());
    screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(screen);
  }
  ~PictureFolder() {
    engine::SpriteAtlas::instance().clearTextures();
    if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    engine::SpriteAtlas::instance().setRoot(before);
    fs::remove_all(dir);
  }
};

TEST(SpriteAtlas, AMalformedPictureIsLoggedByFileAndDrawsNothing) {
  const PictureFolder folder("sprite_atlas", {{"dot", svg("width=\".\" height=\"10\"")},
                                             {"digits", svg("width=\"" + std::string(400, '9') + "\" height=\"10\"")},
                                             {"fine", svg("width=\"24\" height=\"16\"")}});
  const fs::path& dir = folder.dir;
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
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
}

// The cache is bounded three ways: the byte budget lets the least recently drawn go; a large
// picture no frame has drawn for a while goes (small ones stay); and a large picture asked for
// while a cached group's picture is drawn is let go once the next is made, unless that group
// keeps being drawn anew.
TEST(SpriteAtlas, PicturesAreLetGoByBudgetIdlenessAndCachedGroups) {
  const std::string large = svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"256\"/>");
  const PictureFolder folder("sprite_atlas_cache",
                             {{"big1", large}, {"big2", large}, {"big3", large}, {"icon", svg("width=\"32\" height=\"32\"")}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  const size_t big = 256 * 256 * 4;
  uint64_t now = 1000;

  // The budget: room for two large pictures; the third lets the least recently drawn go.
  atlas.setBudget(2 * big + 32 * 32 * 4);
  ASSERT_NE(atlas.texture(r, "big1", 256, 256), nullptr);
  ASSERT_NE(atlas.texture(r, "big2", 256, 256), nullptr);
  ASSERT_NE(atlas.texture(r, "icon", 32, 32), nullptr);
  ASSERT_NE(atlas.texture(r, "big1", 256, 256), nullptr);  // big2 is now the least recent
  ASSERT_NE(atlas.texture(r, "big3", 256, 256), nullptr);
  EXPECT_EQ(atlas.textureCount(), 3u);
  EXPECT_EQ(atlas.textureBytes(), 2 * big + 32 * 32 * 4);
  atlas.setBudget(engine::SpriteAtlas::kDefaultBudget);

  // Idle: frames go by drawing only big1; the others' time runs out, the icon stays.
  auto frames = [&](uint64_t ms, const char* drawn) {
    for (uint64_t t = 0; t < ms; t += 16) {
      if (drawn) atlas.texture(r, drawn, 256, 256);
      atlas.endFrame(now += 16);
    }
  };
  frames(engine::SpriteAtlas::kIdleMs / 2, "big1");
  EXPECT_EQ(atlas.textureCount(), 3u);
  frames(engine::SpriteAtlas::kIdleMs, "big1");
  EXPECT_EQ(atlas.textureCount(), 2u);  // big1 and the icon
  EXPECT_EQ(atlas.textureBytes(), big + 32 * 32 * 4);

  // A cached group's picture: its large pictures are let go as it is drawn...
  SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
  ASSERT_NE(picture, nullptr);
  auto drawGroup = [&] {
    ASSERT_EQ(SDL_SetRenderTarget(r, picture), 0);
    for (const char* name : {"big2", "big3"}) SDL_RenderCopy(r, atlas.texture(r, name, 256, 256), nullptr, nullptr);
    SDL_RenderCopy(r, atlas.texture(r, "icon", 32, 32), nullptr, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    atlas.endFrame(now += 16);
  };
  drawGroup();
  EXPECT_EQ(atlas.textureCount(), 2u);  // big1 (drawn outside the group) and the icon
  // ...and again when it is drawn anew once soon after (it settled)...
  frames(500, "big1");
  drawGroup();
  EXPECT_EQ(atlas.textureCount(), 2u);
  // ...but a group drawn anew again and again keeps them, until they are idle.
  frames(500, "big1");
  drawGroup();
  EXPECT_EQ(atlas.textureCount(), 4u);
  frames(2 * engine::SpriteAtlas::kIdleMs, "big1");  // idle, and a look at them has come
  EXPECT_EQ(atlas.textureCount(), 2u);

  SDL_DestroyTexture(picture);
}


// A large picture let go (idle, or drawn only into a group's picture) is made again from its
// pixel runs, not rasterized again, and is the same picture; one whose runs would be long (every
// pixel another colour) is not kept so, and stays while it is idle instead.
TEST(SpriteAtlas, ALargePictureIsRasterizedOnceAtEachSize) {
  std::string stripes;
  for (int y = 0; y < 256; y += 32) stripes += "<rect y=\"" + std::to_string(y) + "\" width=\"256\" height=\"16\" fill=\"#c0574b\"/>";
  const std::string noisy = svg("width=\"256\" height=\"256\"",
                                "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#000\"/><stop offset=\"1\" "
                                "stop-color=\"#fff\"/></radialGradient></defs><rect width=\"256\" height=\"256\" fill=\"url(#g)\"/>");
  const PictureFolder folder("sprite_atlas_runs", {{"flat", svg("width=\"256\" height=\"256\"", stripes)}, {"noisy", noisy}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  uint64_t now = 1000;
  auto pixelsOf = [&](const char* name) {
    SDL_Texture* t = atlas.texture(r, name, 256, 256);
    std::vector<Uint32> px(256 * 256);
    SDL_Texture* into = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 256);
    SDL_SetRenderTarget(r, into);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 256 * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(into);
    return px;
  };
  const auto flat = pixelsOf("flat");
  pixelsOf("noisy");
  for (int round = 0; round < 3; ++round)
    for (uint64_t t = 0; t < 2 * engine::SpriteAtlas::kIdleMs; t += 16) atlas.endFrame(now += 16);
  EXPECT_EQ(atlas.textureCount(), 1u) << "the stripes let go while idle, the gradient kept";
  EXPECT_EQ(pixelsOf("flat"), flat);
  pixelsOf("noisy");
  EXPECT_EQ(atlas.rasterized().at("flat@256x256"), 1);
  EXPECT_EQ(atlas.rasterized().at("noisy@256x256"), 1);
  EXPECT_GT(atlas.runsBytes(), 0u);
  EXPECT_LT(atlas.runsBytes(), 256u * 256 * 4 / 20) << "stripes take a few runs a row";
}


// A large picture that is mostly clear keeps only its visible part, with one clear pixel around
// it, and says where that part lies; a picture with narrow margins stays whole.
TEST(SpriteAtlas, AMostlyClearPictureKeepsOnlyItsVisiblePart) {
  const PictureFolder folder("sprite_atlas_part",
                             {{"bed", svg("width=\"256\" height=\"256\"", "<rect x=\"100\" y=\"50\" width=\"32\" height=\"32\"/>")},
                              {"rug", svg("width=\"256\" height=\"256\"", "<rect x=\"8\" y=\"8\" width=\"240\" height=\"240\"/>")}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  SDL_FRect part{};
  SDL_Texture* bed = atlas.texture(r, "bed", 256, 256, &part);
  ASSERT_NE(bed, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(bed, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 34);
  EXPECT_EQ(h, 34);
  EXPECT_FLOAT_EQ(part.x, 99.0f / 256);
  EXPECT_FLOAT_EQ(part.y, 49.0f / 256);
  EXPECT_FLOAT_EQ(part.w, 34.0f / 256);
  EXPECT_FLOAT_EQ(part.h, 34.0f / 256);
  EXPECT_EQ(atlas.textureBytes(), 34u * 34 * 4);
  SDL_FRect again{};
  EXPECT_EQ(atlas.texture(r, "bed", 256, 256, &again), bed);
  EXPECT_FLOAT_EQ(again.x, part.x) << "the cached texture says the same";
  ASSERT_NE(atlas.texture(r, "rug", 256, 256, &part), nullptr);
  EXPECT_FLOAT_EQ(part.w, 1.0f);
  EXPECT_FLOAT_EQ(part.h, 1.0f);
}

// A large picture let go while idle and made again from its runs (band by band, never as whole
// pixels) is the picture it was: the same part kept, the same opaque part, the same pixels.
TEST(SpriteAtlas, APictureMadeAgainFromItsRunsIsThePictureItWas) {
  const PictureFolder folder(
      "sprite_atlas_again",
      {{"bed", svg("width=\"256\" height=\"256\"", "<rect x=\"40\" y=\"60\" width=\"160\" height=\"120\" fill=\"#806040\"/>")},
       {"frame", svg("width=\"256\" height=\"256\"", "<rect x=\"32\" y=\"16\" width=\"192\" height=\"224\" fill-opacity=\"0.5\"/>"
                                                          "<rect x=\"48\" y=\"32\" width=\"160\" height=\"192\" fill=\"#4080c0\"/>")},
       {"wall", svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"256\" fill=\"#c08040\"/>"
                                                         "<rect y=\"200\" width=\"256\" height=\"56\" fill=\"#604020\"/>")}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  struct Seen {
    int w = 0, h = 0;
    SDL_FRect part{}, solid{};
    bool known = false;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    std::vector<Uint32> px;
  };
  auto look = [&](const char* name) {
    Seen s;
    SDL_Texture* t = atlas.texture(r, name, 256, 256, &s.part);
    if (!t) return s;
    SDL_QueryTexture(t, nullptr, nullptr, &s.w, &s.h);
    SDL_GetTextureBlendMode(t, &s.blend);
    s.known = atlas.opaquePart(name, 256, 256, s.solid);
    s.px.resize(static_cast<size_t>(s.w) * s.h);
    SDL_Texture* into = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.w, s.h);
    SDL_SetRenderTarget(r, into);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_SetTextureBlendMode(t, s.blend);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.px.data(), s.w * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(into);
    return s;
  };
  const char* names[] = {"bed", "frame", "wall"};
  std::vector<Seen> first;
  for (const char* n : names) first.push_back(look(n));
  uint64_t now = uint64_t{1} << 40;  // later than any frame of the tests before
  atlas.endFrame(now);
  for (const char* n : names) atlas.texture(r, n, 256, 256);  // drawn now
  for (uint64_t t = 0; t < 2 * engine::SpriteAtlas::kIdleMs; t += 16) atlas.endFrame(now += 16);
  ASSERT_EQ(atlas.textureCount(), 0u) << "all three let go while idle";
  for (size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    const Seen again = look(names[i]);
    const Seen& was = first[i];
    EXPECT_EQ(atlas.rasterized().at(std::string(names[i]) + "@256x256"), 1) << "made from its runs";
    EXPECT_EQ(again.w, was.w);
    EXPECT_EQ(again.h, was.h);
    EXPECT_FLOAT_EQ(again.part.x, was.part.x);
    EXPECT_FLOAT_EQ(again.part.y, was.part.y);
    EXPECT_FLOAT_EQ(again.part.w, was.part.w);
    EXPECT_FLOAT_EQ(again.part.h, was.part.h);
    EXPECT_EQ(again.known, was.known);
    EXPECT_FLOAT_EQ(again.solid.x, was.solid.x);
    EXPECT_FLOAT_EQ(again.solid.y, was.solid.y);
    EXPECT_FLOAT_EQ(again.solid.w, was.solid.w);
    EXPECT_FLOAT_EQ(again.solid.h, was.solid.h);
    EXPECT_EQ(again.blend, was.blend);
    EXPECT_TRUE(again.px == was.px) << "the same pixels";
  }
  EXPECT_EQ(first[0].w, 162) << "the bed keeps only its visible part";
  EXPECT_TRUE(first[1].known) << "the frame's opaque inside is known";
  EXPECT_EQ(first[2].blend, SDL_BLENDMODE_NONE) << "the wall is copied, not blended";
}

// A picture says where it is sure to be opaque once it is made: all of it without transparency,
// else its largest opaque rectangle (a phone inside its rounded frame); nothing for a small or a
// clear picture, nor for one not made yet.
TEST(SpriteAtlas, APictureKnowsItsLargestOpaqueRectangleOnceMade) {
  const PictureFolder folder(
      "sprite_atlas_opaque",
      {{"wall", svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"256\" fill=\"#c08040\"/>")},
       // Two opaque blocks side by side, the taller one wider by area: 64..192 across, 0..256 down.
       {"blocks", svg("width=\"256\" height=\"256\"",
                      "<rect x=\"0\" y=\"96\" width=\"256\" height=\"64\"/><rect x=\"64\" y=\"0\" width=\"128\" height=\"256\"/>")},
       {"frame", svg("width=\"256\" height=\"256\"", "<rect x=\"32\" y=\"16\" width=\"192\" height=\"224\" fill-opacity=\"0.5\"/>"
                                                          "<rect x=\"48\" y=\"32\" width=\"160\" height=\"192\"/>")},
       {"glass", svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"256\" fill-opacity=\"0.9\"/>")},
       {"tile", svg("width=\"64\" height=\"64\"", "<rect x=\"8\" y=\"8\" width=\"48\" height=\"48\"/>")}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  struct Case {
    const char* name;
    int size;
    bool known;
    SDL_FRect part;  // in 256ths
  } cases[] = {
      {"wall", 256, true, {0, 0, 256, 256}},
      {"blocks", 256, true, {64, 0, 128, 256}},
      {"frame", 256, true, {48, 32, 160, 192}},
      {"glass", 256, false, {}},  // translucent all over
      {"tile", 64, false, {}},    // too small to hide much
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FRect part{};
    EXPECT_FALSE(atlas.opaquePart(c.name, c.size, c.size, part)) << "not made yet";
    ASSERT_NE(atlas.texture(r, c.name, c.size, c.size), nullptr);
    ASSERT_EQ(atlas.opaquePart(c.name, c.size, c.size, part), c.known);
    if (!c.known) continue;
    EXPECT_FLOAT_EQ(part.x * 256, c.part.x);
    EXPECT_FLOAT_EQ(part.y * 256, c.part.y);
    EXPECT_FLOAT_EQ(part.w * 256, c.part.w);
    EXPECT_FLOAT_EQ(part.h * 256, c.part.h);
    EXPECT_FALSE(atlas.opaquePart(c.name, c.size / 2, c.size / 2, part)) << "another size is another picture";
  }
}

// A cached group whose first drawing is an opaque picture over all of it at 1:1 gets that
// picture's pixels written straight in, and no texture of it is held; anything else is left to
// the usual drawing.
TEST(SpriteAtlas, AnOpaqueBackgroundIsWrittenStraightIntoAGroupsPicture) {
  const PictureFolder folder("sprite_atlas_fill",
                             {{"wall", svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"256\" fill=\"#c08040\"/>")},
                              {"glass", svg("width=\"256\" height=\"256\"", "<rect width=\"256\" height=\"128\" fill=\"#4080c0\"/>")},
                              {"tile", svg("width=\"64\" height=\"64\"", "<rect width=\"64\" height=\"64\" fill=\"#808080\"/>")}});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 256);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(SDL_SetRenderTarget(r, picture), 0);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);

  EXPECT_TRUE(atlas.fillPicture(r, picture, "wall", 256, 256));
  EXPECT_EQ(atlas.textureCount(), 0u) << "no texture of it is made";
  Uint32 px[4] = {};
  const SDL_Rect corners[] = {{0, 0, 1, 1}, {255, 255, 1, 1}};
  for (const SDL_Rect& at : corners) {
    ASSERT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, px, 4), 0);
    EXPECT_EQ(px[0], 0xFFC08040u) << "the picture's own colour, opaque, after the clear";
  }
  struct Case {
    const char* name;
    int w, h;
  } refused[] = {
      {"glass", 256, 256},  // half of it transparent
      {"tile", 64, 64},     // too small to be worth it
      {"wall", 252, 256},   // a size it is not rasterized at
      {"none", 256, 256},   // no such picture
  };
  for (const Case& c : refused) EXPECT_FALSE(atlas.fillPicture(r, picture, c.name, c.w, c.h)) << c.name;
  // A group drawn anew again and again takes the usual way, which keeps its pictures.
  EXPECT_TRUE(atlas.fillPicture(r, picture, "wall", 256, 256));
  EXPECT_FALSE(atlas.fillPicture(r, picture, "wall", 256, 256));

  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(picture);
}

// The pixels a texture of the atlas draws, read back from a picture of its size.
std::vector<Uint32> drawnPixels(SDL_Renderer* r, SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  std::vector<Uint32> px(static_cast<size_t>(w) * h);
  SDL_Texture* into = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(r, into);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(into);
  return px;
}

// A screen's pictures, shown or hidden, and the other pictures a sprite may take, are rasterized
// ahead at the size each is drawn at rest (its objects' scales, a popup that grows in at its end
// size, a sliced picture's sides at the scale its height gives), once each; a frame that draws them gets the same pixels as one that
// rasterizes them itself.
TEST(SpriteAtlasAhead, AScreensPicturesAreRasterizedAheadOnceAtTheirDrawnSize) {
  std::string stripes;
  for (int y = 0; y < 256; y += 32) stripes += "<rect y=\"" + std::to_string(y) + "\" width=\"256\" height=\"16\" fill=\"#c0574b\"/>";
  const std::string gradient = "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#000\"/><stop offset=\"1\" "
                               "stop-color=\"#fff\"/></radialGradient></defs><rect width=\"200\" height=\"200\" fill=\"url(#g)\"/>";
  const std::initializer_list<std::pair<const char*, std::string>> files = {
      {"back", svg("width=\"256\" height=\"256\"", stripes)},
      {"popup", svg("width=\"200\" height=\"200\"", gradient)},
      {"icon", svg("width=\"32\" height=\"32\"", "<circle cx=\"16\" cy=\"16\" r=\"12\" fill=\"#3a7\"/>")},
      {"bubble", svg("width=\"40\" height=\"20\"", "<rect width=\"40\" height=\"20\" rx=\"8\" fill=\"#fff\"/>")},
      {"night", svg("width=\"256\" height=\"128\"", "<rect width=\"256\" height=\"128\" fill=\"#224\"/>")}};
  engine::Object root("screen");
  engine::Object* panel = root.addChild("panel");
  panel->localScale = {0.5f, 0.5f, 1};
  auto* back = panel->add<engine::SpriteWidget>();
  back->setSpriteName("back");
  back->alternates = {"night"};  // the game may show this one there instead
  engine::Object* pop = root.addChild("pop");
  pop->localScale = {0, 0, 1};  // grows in when it opens
  auto* grow = pop->add<engine::TweenWidget>();
  grow->from = {0, 0, 1}, grow->to = {1, 1, 1};
  auto* picture = pop->add<engine::SpriteWidget>();
  picture->setSpriteName("popup");
  picture->width = picture->height = 160;
  pop->addChild("icon")->add<engine::SpriteWidget>()->setSpriteName("icon");
  auto* bubble = pop->addChild("bubble")->add<engine::SpriteWidget>();
  bubble->setSpriteName("bubble");
  bubble->sliceX = 8, bubble->width = 300, bubble->height = 40;
  pop->SetActive(false);
  struct Drawn {
    const char* name;
    int w, h;
  };
  const Drawn drawn[] = {{"back", 128, 128}, {"night", 128, 64}, {"popup", 160, 160}, {"icon", 32, 32}, {"bubble", 80, 40}};

  auto& atlas = engine::SpriteAtlas::instance();
  std::vector<std::vector<Uint32>> ahead, inFrame;
  {
    const PictureFolder folder("sprite_atlas_ahead", files);
    atlas.setPrepareAhead(true);
    // The screen's first frames: what shows first, the rest once they are drawn.
    uint64_t now = 1000;
    for (int frame = 0; frame < 10; ++frame) {
      atlas.prepareAhead(&root, nullptr);
      atlas.endFrame(now += 16);
    }
    for (const Drawn& d : drawn) EXPECT_FALSE(atlas.prepare(d.name, d.w, d.h)) << d.name << " is prepared already";
    EXPECT_GT(atlas.preparedBytes(), 0u);
    for (const Drawn& d : drawn) {
      SDL_Texture* t = atlas.texture(folder.r, d.name, d.w, d.h);
      ASSERT_NE(t, nullptr) << d.name;
      ahead.push_back(drawnPixels(folder.r, t));
      EXPECT_EQ(atlas.rasterized().at(std::string(d.name) + "@" + std::to_string(d.w) + "x" + std::to_string(d.h)), 1) << d.name;
    }
    EXPECT_EQ(atlas.preparedBytes(), 0u) << "all of it drawn";
    atlas.prepareAhead(&root, nullptr);
    EXPECT_EQ(atlas.preparedBytes(), 0u) << "a picture held is not prepared again";
    atlas.setPrepareAhead(false);
  }
  const PictureFolder folder("sprite_atlas_in_frame", files);
  for (const Drawn& d : drawn) inFrame.push_back(drawnPixels(folder.r, atlas.texture(folder.r, d.name, d.w, d.h)));
  EXPECT_EQ(ahead, inFrame);
}

}  // namespace

// A picture the game makes as it runs (a QR code) draws by its name as a file's does, is
// replaced by another under the same name, and goes when forgotten; a malformed one is not taken.
TEST(SpriteAtlas, APictureMadeAtRunTimeDrawsByItsNameUntilForgotten) {
  const PictureFolder folder("sprite_atlas_made", {});
  auto& atlas = engine::SpriteAtlas::instance();
  SDL_Renderer* r = folder.r;
  ASSERT_NE(r, nullptr);
  auto pixelsOf = [&](const char* name, int w, int h) {
    std::vector<Uint32> px(static_cast<size_t>(w * h), 0);
    SDL_Texture* t = atlas.texture(r, name, w, h);
    if (!t) return std::vector<Uint32>{};
    SDL_Texture* into = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(r, into);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(into);
    return px;
  };
  const std::vector<uint32_t> first = {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu};
  atlas.setMade("made_test", first, 3, 2, true);
  int w = 0, h = 0;
  ASSERT_TRUE(atlas.nativeSize("made_test", w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_TRUE(atlas.crisp("made_test"));
  EXPECT_EQ(pixelsOf("made_test", 3, 2), std::vector<Uint32>(first.begin(), first.end()));

  const std::vector<uint32_t> second(4, 0xFF3D3A7Au);
  atlas.setMade("made_test", second, 2, 2, false);
  ASSERT_TRUE(atlas.nativeSize("made_test", w, h));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(atlas.crisp("made_test"));
  EXPECT_EQ(pixelsOf("made_test", 2, 2), std::vector<Uint32>(second.begin(), second.end()));

  atlas.forgetMade("made_test");
  EXPECT_FALSE(atlas.exists("made_test"));
  EXPECT_EQ(atlas.texture(r, "made_test", 2, 2), nullptr);
  EXPECT_FALSE(atlas.crisp("made_test"));

  // Pixels that are not w×h, or no size: nothing is made.
  atlas.setMade("made_bad", second, 3, 2, true);
  atlas.setMade("made_none", {}, 0, 0, true);
  EXPECT_FALSE(atlas.exists("made_bad"));
  EXPECT_FALSE(atlas.exists("made_none"));
}
