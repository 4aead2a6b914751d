// The opening and a week played through the accessibility tree alone, as a screen reader's user
// plays the page: each step waits for a control of that name in the tree and presses it there
// (Engine::pressAccessible); the phone call is answered by its dialog's buttons. On every tree on
// the way every control has a name, and a popup is a dialog with a title.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/GM.h"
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
