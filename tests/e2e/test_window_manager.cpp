// The game's window under a real window manager (openbox in a virtual X server), which draws a
// frame around it: the window comes back where it was, launch after launch, and keeps a size
// where the game reads. Skipped where Xvfb or openbox is not installed (scripts/setup.sh --tests
// installs both).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/app/window.h"
#include "support/cli.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool waitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 200; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class UnderAWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "Xvfb or openbox is not installed";
    dir = testing_support::tempPath("window_manager");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Xvfb takes a free display and writes its number when it accepts clients.
    const std::string x = "Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>" + (dir / "display").string() +
                          " >/dev/null 2>&1 & echo $! >" + (dir / "xvfb.pid").string();
    ASSERT_EQ(std::system(("sh -c '" + x + "'").c_str()), 0);
    ASSERT_TRUE(waitFor([&] { return readAll(dir / "display").find('\n') != std::string::npos; })) << "no X server";
    display = ":" + readAll(dir / "display").substr(0, readAll(dir / "display").find('\n'));
    const std::string wm = "DISPLAY=" + display + " openbox --startup \"touch " + (dir / "wm-ready").string() +
                           "\" >/dev/null 2>&1 & echo $! >" + (dir / "wm.pid").string();
    ASSERT_EQ(std::system(("sh -c '" + wm + "'").c_str()), 0);
    ASSERT_TRUE(waitFor([&] { return fs::exists(dir / "wm-ready"); })) << "openbox did not start";
  }
  void TearDown() override {
    for (const char* pid : {"wm.pid", "xvfb.pid"}) {
      const long id = std::atol(readAll(dir / pid).c_str());
      if (id > 0) ::kill(static_cast<pid_t>(id), SIGTERM);
    }
    fs::remove_all(dir);
  }
  // One launch of the game in its window, ending by itself; the place it kept.
  engine::WindowPlace launch() {
    // No leak check in the sanitizer build: X and OpenGL are unloaded before it runs, so what
    // they leave cannot be told from the game's own (the window's leaks are checked on SDL's
    // dummy video).
    const auto r = testing_support::runGame("--frames 40 --data-dir " + (dir / "data").string(),
                                            "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display +
                                                " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.code, 0) << r.out;
    auto p = engine::loadWindowPlace((dir / "data").string());
    EXPECT_TRUE(p) << "no window place kept";
    return p.value_or(engine::WindowPlace{});
  }
  void keep(const engine::WindowPlace& p) { ASSERT_TRUE(engine::saveWindowPlace((dir / "data").string(), p)); }
  fs::path dir;
  std::string display;
};

TEST_F(UnderAWindowManager, TheWindowComesBackWhereItWasLaunchAfterLaunch) {
  const engine::WindowPlace first = launch();
  for (int i = 2; i <= 20; ++i) {
    const engine::WindowPlace p = launch();
    EXPECT_EQ(p.x, first.x) << "launch " << i;
    EXPECT_EQ(p.y, first.y) << "launch " << i << ": the window moved down by its title bar";
    EXPECT_EQ(p.w, first.w) << "launch " << i;
    EXPECT_EQ(p.h, first.h) << "launch " << i;
  }
  // A place the player chose is where the next window opens.
  keep({300, 150, 450, 800, false});
  const engine::WindowPlace chosen = launch();
  EXPECT_EQ(chosen.x, 300);
  EXPECT_EQ(chosen.y, 150);
  EXPECT_EQ(chosen.w, 450);
  EXPECT_EQ(chosen.h, 800);
}

TEST_F(UnderAWindowManager, TheWindowIsNeverSmallerThanHalfTheCanvas) {
  keep({200, 100, 120, 200, false});
  const engine::WindowPlace p = launch();
  EXPECT_EQ(p.w, engine::kMinWindowWidth);
  EXPECT_EQ(p.h, engine::kMinWindowHeight);
}

}  // namespace
