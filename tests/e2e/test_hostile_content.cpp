// The game with broken content in its app package: the creature's pictures with sizes that are
// no numbers, a screen whose layout nests 30,000 objects deep. Each gives a log line naming the
// file; the game boots, draws and plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "daylife/GamePlayMgr.h"
#include "platform/render/renderer.h"
#include "support/harness.h"
#include "support/pixels.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped app package made of links, so single files can be replaced.
struct BrokenPackage {
  fs::path root = fs::temp_directory_path() / ("hostile_assets_" + std::to_string(::getpid()));
  BrokenPackage() {
    fs::remove_all(root);
    const fs::path shipped = GAME_ASSETS_DIR;
    for (const auto& e : fs::recursive_directory_iterator(shipped)) {
      const fs::path to = root / fs::relative(e.path(), shipped);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_symlink(e.path(), to);
    }
  }
  ~BrokenPackage() { fs::remove_all(root); }
  void write(const std::string& relative, const std::string& text) {
    fs::remove(root / relative);
    std::ofstream(root / relative) << text;
  }
};

TEST(HostileContent, MalformedSpritesAndADeepLayoutAreLoggedAndTheGamePlaysOn) {
  BrokenPackage p;
  const std::string body = "<circle cx=\"10\" cy=\"10\" r=\"8\" fill=\"#f00\"/>";
  p.write("sprites/cell1_1.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\".\" height=\"240\">" + body + "</svg>");
  p.write("sprites/cell1_2.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::string(400, '9') +
                                     "\" height=\"240\">" + body + "</svg>");
  std::string deep = "<screen name=\"deep\">\n";
  for (int i = 0; i < 30000; ++i) deep += "<object name=\"o\">\n";
  for (int i = 0; i < 30000; ++i) deep += "</object>";
  p.write("screens/deep.xml", deep + "</screen>");
  std::ifstream in(fs::path(GAME_ASSETS_DIR) / "screens/screens.xml");
  std::string screens((std::istreambuf_iterator<char>(in)), {});
  screens.replace(screens.find("</screens>"), 10, "  <screen index=\"7\" file=\"deep.xml\"/>\n</screens>");
  p.write("screens/screens.xml", screens);

  testing_support::GameOptions o;
  o.assets = p.root.string();
  testing_support::Game g(o);
  ASSERT_TRUE(g.boot());
  g.frames(40);
  engine::SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.ok());
  canvas.draw(g.engine());
  EXPECT_GT(testing_support::colours(canvas.surface(), 0, 0, 720, 1280), 50u);
  auto& log = engine::DevLog::instance();
  for (const char* name : {"cell1_1", "cell1_2"})
    EXPECT_TRUE(log.contains("sprite atlas: refused, it draws nothing: " +
                             (p.root / "sprites" / (std::string(name) + ".svg")).string() + ":1: width and height"))
        << name;

  g.engine().LoadScreen(7);
  g.frames(2);
  EXPECT_TRUE(log.contains("screen 7: screens/deep.xml:65: elements nested more than 64 deep"));
  EXPECT_EQ(g.engine().currentScreen(), 4);

  // And the play screen still plays: a meal is served.
  ASSERT_TRUE(g.call("ActionMgr.FoodBtnPress"));
  g.seconds(3);
  EXPECT_TRUE(GamePlayMgr::foodActChk);
  EXPECT_EQ(g.engine().currentScreen(), 4);
}

}  // namespace
