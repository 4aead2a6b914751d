// The opening and a week played through the accessibility tree alone, as a screen reader's user
// plays the page: each step waits for a control of that name in the tree and presses it there
// (Engine::pressAccessible); the phone call is answered by its dialog's buttons. On every tree on
// the way every control has a name, and a popup is a dialog with a title.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/GM.h"
#include "minigames/ArtMiniGameMgr.h"
#include "minigames/MiniGameClock.h"
#include "platform/engine/access_tree.h"
#include "support/harness.h"

using testing_support::Game;
using testing_support::GameOptions;

namespace {

class Reader {
 public:
  explicit Reader(Game& g) : g_(g) {}

  // Presses the first control of the tree whose name starts with `name`, if there is one now.
  bool tryPress(const std::string& name) {
    const engine::AccessTree t = look();
    size_t id = 0;
    for (const engine::AccessNode& n : t.nodes) {
      if (n.role != engine::AccessNode::Role::Button) continue;
      if (n.text.rfind(name, 0) == 0) return g_.engine().pressAccessible(id, n.text);
      ++id;
    }
    return false;
  }
  // Frames until such a control comes, then presses it.
  bool press(const std::string& name, int maxFrames = 60 * 20) {
    for (int i = 0; i < maxFrames; ++i) {
      if (tryPress(name)) {
        g_.frames(1);
        return true;
      }
      step();
    }
    ADD_FAILURE() << "no control named " << name << " came; the tree was " << look().json();
    return false;
  }
  bool wait(const std::function<bool()>& cond, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !cond(); ++i) step();
    return cond();
  }
  engine::AccessTree look() {
    engine::AccessTree t = g_.engine().accessTree();
    for (const engine::AccessNode& n : t.nodes)
      if (n.role == engine::AccessNode::Role::Button && n.text.empty())
        ADD_FAILURE() << "a control without a name: " << n.object->name();
    if (t.dialog && t.title.empty()) ADD_FAILURE() << "a popup without a title: " << t.json();
    if (t.dialog) dialogs.insert(t.title);
    return t;
  }
  std::set<std::string> dialogs;
  int answers = 0;

 private:
  // One frame; in a phone call (a dialog over the chat) the first of its buttons is pressed:
  // the first answer to a question, the result's button.
  void step() {
    const engine::AccessTree t = look();
    if (t.dialog && g_.shown("TalkPan")) {
      const std::vector<engine::Object*> controls = t.controls();
      for (const engine::AccessNode& n : t.nodes)
        if (n.role == engine::AccessNode::Role::Button) {
          if (g_.engine().pressAccessible(0, n.text) && controls.size() == 2) ++answers;
          g_.frames(30);
          break;
        }
    }
    g_.frames(1);
  }
  Game& g_;
};

TEST(AccessPlay, TheOpeningAndAWeekThroughTheTreeAlone) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  g.answerEvents = false;
  ASSERT_TRUE(g.boot());
  Reader r(g);
  ASSERT_TRUE(r.press("Touch to start", 60 * 5));
  ASSERT_TRUE(r.press("Skip"));
  ASSERT_TRUE(r.wait([&] { return g.engine().currentScreen() == 3; }));
  ASSERT_TRUE(r.press("Skip"));
  ASSERT_TRUE(r.wait([&] { return g.engine().currentScreen() == 4; }));
  g.frames(2);
  const int life = GM::data_Life;
  ASSERT_TRUE(r.press("Feed"));
  ASSERT_TRUE(r.wait([&] { return GM::data_Life == life - 5; }, 10));
  ASSERT_TRUE(r.press("Options"));
  // A row's button is named with its row: its value alone would say nothing.
  ASSERT_TRUE(r.wait([&] { return r.look().dialog; }, 60));
  std::vector<std::string> names;
  for (const engine::AccessNode& n : r.look().nodes)
    if (n.role == engine::AccessNode::Role::Button) names.push_back(n.text);
  for (const char* row : {"Sound On", "Text size Normal", "Motion Auto"})
    EXPECT_NE(std::find(names.begin(), names.end(), row), names.end()) << row;
  ASSERT_TRUE(r.press("Sound On"));
  ASSERT_TRUE(r.press("Sound Off", 60));
  ASSERT_TRUE(r.press("Close"));
  EXPECT_EQ(r.dialogs.count("Options"), 1u);
  // Out for a week of gym (the meal still playing takes no press: pressed again).
  ASSERT_TRUE(r.wait([&] { return g.shown("OutterBtnPan") || (r.tryPress("Go out"), false); }, 60 * 10));
  ASSERT_TRUE(r.press("Gym"));
  ASSERT_TRUE(r.press("Week over", 60 * 180));
  EXPECT_EQ(GM::data_Day, 42);
  EXPECT_GT(r.answers, 0);  // this seed's week has a phone call
  ASSERT_TRUE(r.wait([&] { return g.shown("EnterBtnPan"); }, 60 * 5));
}

}  // namespace

namespace {

// A mini-game opened from the play screen's offer, as the keyboard test opens it.
void OpenMiniGame(Game& g, int game) {
  GM::menuChk = 90;
  GM::minigameNumChk = game;
  g.frames(1);
}

// The result popup's score and its button back, once the game is over.
std::string FinishThroughTheResult(Game& g, Reader& r) {
  std::string score;
  EXPECT_TRUE(r.wait([&] {
    const engine::AccessTree t = r.look();
    for (const engine::AccessNode& n : t.nodes)
      if (t.dialog && n.role == engine::AccessNode::Role::Text && n.text.rfind("+ ", 0) == 0) score = n.text;
    return !score.empty();
  }));
  EXPECT_TRUE(r.press("Back"));
  EXPECT_TRUE(r.wait([&] { return g.engine().currentScreen() == 4; }, 60 * 5));
  return score;
}

// Card pairs by ear: a card says "Card 5" face down, "Card 5 Moon" face up, "Card 5, pair found:
// Moon" once its pair is found. A player who remembers what each card said finds every pair.
TEST(AccessPlay, CardPairsByEarAlone) {
  GameOptions o;
  o.startScreen = 6;
  Game g(o);
  ASSERT_TRUE(g.boot());
  OpenMiniGame(g, 3);
  Reader r(g);
  const int before = GM::data_Gamsu;
  std::map<std::string, std::string> faces;  // "Card 5" -> "Moon", as heard
  int found = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    const engine::AccessTree t = r.look();
    if (t.dialog) break;
    std::vector<std::string> down, up;  // the cards face down, and face up without their pair
    found = 0;
    for (const engine::AccessNode& n : t.nodes) {
      if (n.role != engine::AccessNode::Role::Button || n.text.rfind("Card ", 0) != 0) continue;
      const size_t number = std::min(n.text.find_first_not_of("0123456789", 5), n.text.size());
      const std::string card = n.text.substr(0, number);
      if (n.text.compare(number, 13, ", pair found:") == 0) ++found;
      else if (number == n.text.size()) down.push_back(card);
      else faces[card] = n.text.substr(number + 1), up.push_back(card);
    }
    if (down.size() + up.size() + found == 0) {  // not dealt yet
      g.frames(1);
      continue;
    }
    ASSERT_EQ(down.size() + up.size() + found, 16u) << t.json();
    if (up.size() > 1 || down.empty()) {  // a miss turning back, or all found
      g.frames(1);
      continue;
    }
    // The card to turn: the pair of the one face up, else a known pair, else one not heard yet.
    std::string pick;
    for (const std::string& a : down)
      for (const std::string& b : up.empty() ? down : up)
        if (pick.empty() && a != b && faces.count(a) && faces.count(b) && faces[a] == faces[b]) pick = a;
    for (const std::string& a : down)
      if (pick.empty() && !faces.count(a)) pick = a;
    if (pick.empty()) pick = down.front();
    ASSERT_TRUE(r.tryPress(pick)) << pick;
    g.frames(20);  // its turn
  }
  EXPECT_EQ(found, 16);
  EXPECT_EQ(faces.size(), 16u);
  const std::string score = FinishThroughTheResult(g, r);
  EXPECT_EQ(score, minigame::PointsText(8 * ArtMiniGameMgr::kPointsPerPair));
  EXPECT_EQ(GM::data_Gamsu - before, 8 * ArtMiniGameMgr::kPointsPerPair);
}

// The block tower by ear: its blocks are read from the top, by the names of the buttons that
// break them; pressing the button the top block names breaks it, never a miss.
TEST(AccessPlay, TheBlockTowerByEarAlone) {
  GameOptions o;
  o.startScreen = 6;
  Game g(o);
  ASSERT_TRUE(g.boot());
  OpenMiniGame(g, 4);
  Reader r(g);
  const int before = GM::data_Charm;
  const std::set<std::string> kinds = {"Heart", "Star", "Drop", "Leaf"};
  int presses = 0;
  bool missed = false, started = false;
  for (int frame = 0; frame < 60 * 45; ++frame) {
    const engine::AccessTree t = r.look();
    if (t.dialog) break;
    std::string top;
    for (const engine::AccessNode& n : t.nodes) {
      if (n.role != engine::AccessNode::Role::Text) continue;
      if (n.text == "Nooooo") missed = true;
      if (n.text == "START") started = true;
      if (top.empty() && kinds.count(n.text)) top = n.text;
    }
    if (started && !top.empty() && r.tryPress(top)) ++presses;
    g.frames(3);
  }
  EXPECT_FALSE(missed);
  EXPECT_GT(presses, 20);
  const std::string score = FinishThroughTheResult(g, r);
  EXPECT_EQ(score, minigame::PointsText(GM::data_Charm - before));
  EXPECT_GE(GM::data_Charm - before, presses - 1);  // a press may fall after the clock ran out
}

}  // namespace
