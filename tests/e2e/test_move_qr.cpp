// The QR code of "Move my game" read from a headless screenshot as a phone's camera would read
// it (zbarimg, Debian's zbar-tools): the web game's address with the very code the popup shows,
// its modules drawn as sharp squares.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/services/device.h"
#include "support/cli.h"

namespace {

using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;
using testing_support::writeTemp;

// The value of a --dump-state line ("Class.field=value").
std::string dumped(const std::string& out, const std::string& field) {
  const std::string key = "\n" + field + "=";
  const size_t at = ("\n" + out).find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size() - 1;
  return out.substr(from, out.find('\n', from) - from);
}

std::string saveLines(const std::string& fixture) {
  std::ifstream in(fixture);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind("save ", 0) == 0) out += line + "\n";
  return out;
}

TEST(MoveQr, TheScreenshotsQrCodeHoldsTheWebGamesAddressWithTheCodeShown) {
  if (std::system("command -v zbarimg > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "zbarimg is not installed (scripts/setup.sh --tests)";
  struct Case {
    const char* name;
    std::string saves;
  } cases[] = {
      {"a new game", ""},
      {"day 42 of generation 11", saveLines(std::string(TEST_FIXTURES_DIR) + "/web/day42.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = writeTemp("move-qr.txt", c.saves + readFile(std::string(TEST_FIXTURES_DIR) + "/web/move-export.txt"));
    const std::string png = tempPath("move-qr.png");
    std::remove(png.c_str());
    const auto r = runGame("--headless --script " + script + " --screenshot " + png + " --dump-state");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string code = dumped(r.out, "MoveGameMenu.shownCode");
    ASSERT_GE(code.size(), 40u) << r.out;
    const std::string want = engine::Device::builtGameAddress() + "#code=" + code;
    EXPECT_EQ(dumped(r.out, "MoveGameMenu.shownAddress"), want);
    // --raw: the text alone; -q: no summary. What zbarimg decodes is what a phone would open.
    FILE* p = popen(("zbarimg --raw -q " + png + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string read;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) read.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << "no QR code found in " << png;
    while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
    EXPECT_EQ(read, want);
    // Its modules are sharp squares: inside the code only its two colours, no blended edge.
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argb, nullptr);
    int blended = 0;
    const int centreY = 640 + 34;  // MoveQr sits 34 px below the canvas's middle
    for (int y = centreY - 180; y < centreY + 180; ++y)
      for (int x = 360 - 180; x < 360 + 180; ++x) {
        const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFFu;
        blended += p != 0x1E1A22u && p != 0xFFFFFFu;
      }
    SDL_FreeSurface(argb);
    EXPECT_EQ(blended, 0);
  }
}

}  // namespace
