// Keys and the focus ring: what a key reaches is what a tap could press, in reading order; the
// arrows go the way they point, Enter presses as a tap would (docs/engine.md, "Keys and the
// focus ring").
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace {

using engine::Engine;
using K = engine::Engine::Key;

// A screen of buttons in canvas-centred coordinates (y up): a row of three at the top, one
// below them, and a popup (a dim layer over everything, with one button) shown on demand.
struct FocusTest : ::testing::Test {
  std::unique_ptr<Engine> e = std::make_unique<Engine>(engine::Services{});
  std::vector<std::string> pressed;
  engine::Object* popup = nullptr;
  engine::Object* button(engine::Object* parent, const std::string& name, float x, float y, bool blocks = false) {
    engine::Object* o = parent->addChild(name);
    o->localPosition = {x, y, 0};
    auto* b = o->add<engine::ButtonWidget>();
    b->width = 120, b->height = 100;
    if (!blocks) b->onTap = [this, name] { pressed.push_back(name); };
    return o;
  }
  void SetUp() override {
    engine::Object* root = e->persistentRoot();
    button(root, "C", 200, 300);  // made first, read third: order is where it is drawn
    button(root, "A", -200, 310);
    button(root, "B", 0, 290);
    button(root, "D", 0, -200);
    popup = root->addChild("Popup");
    engine::Object* dim = button(popup, "Dim", 0, 0, true);
    dim->get<engine::ButtonWidget>()->width = 720, dim->get<engine::ButtonWidget>()->height = 1280;
    button(popup, "Ok", 0, 0);
    popup->SetActive(false);
  }
  std::string focusedName() const { return e->focused() ? e->focused()->name() : "-"; }
  std::string key(K k) {
    e->queueKey(k);
    e->frame(1.0f / 60);
    return focusedName();
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (auto* o : e->focusables()) out.push_back(o->name());
    return out;
  }
};

TEST_F(FocusTest, ReadingOrderIsRowsFromTheTopLeftToRight) {
  EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(FocusTest, TheFirstKeyShowsTheRingThenTabGoesRoundAndArrowsGoTheirWay) {
  EXPECT_EQ(focusedName(), "-");  // no ring until a key is used
  EXPECT_EQ(key(K::Next), "A");
  struct {
    K key;
    const char* lands;
  } steps[] = {
      {K::Next, "B"},     {K::Next, "C"}, {K::Next, "D"},  {K::Next, "A"},   // Tab goes round
      {K::Previous, "D"}, {K::Up, "B"},   {K::Right, "C"}, {K::Right, "D"},  // past a row's end: reading on
      {K::Left, "C"},     {K::Left, "B"}, {K::Left, "A"},  {K::Down, "D"},
      {K::Down, "A"},  // nothing below: reading order goes round
  };
  for (auto& s : steps) EXPECT_EQ(key(s.key), s.lands) << static_cast<int>(s.key);
  EXPECT_TRUE(pressed.empty());  // moving presses nothing
}

TEST_F(FocusTest, EnterPressesAsATapWouldAndTheObserverHearsATap) {
  std::vector<engine::Engine::InputSeen> seen;
  e->setInputObserver([&](const Engine::InputSeen& s) { seen.push_back(s); });
  key(K::Press);  // the first key only shows the ring
  EXPECT_TRUE(pressed.empty());
  key(K::Next);
  key(K::Press);
  EXPECT_EQ(pressed, (std::vector<std::string>{"B"}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, Engine::InputSeen::Kind::Tap);
  EXPECT_EQ(seen[0].pressed->name(), "B");
}

TEST_F(FocusTest, APopupsDimLayerKeepsTheKeysInThePopupAndBackIsTheBackKey) {
  key(K::Next);
  popup->SetActive(true);
  e->frame(1.0f / 60);
  EXPECT_EQ(order(), (std::vector<std::string>{"Ok"}));  // not the dim layer, nothing under it
  EXPECT_EQ(focusedName(), "Ok");                        // the ring's control is covered: the ring goes into the popup
  EXPECT_EQ(key(K::Down), "Ok");
  EXPECT_EQ(key(K::Next), "Ok");
  key(K::Press);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Ok"}));
  e->queueKey(K::Back);
  e->frame(1.0f / 60);
  EXPECT_TRUE(e->backPressed());
  popup->SetActive(false);
  EXPECT_EQ(focusedName(), "A");  // the popup's control is gone: reading starts again
  EXPECT_EQ(key(K::Next), "B");
}

TEST_F(FocusTest, AFingerPutsTheRingAwayAndAGoneControlIsForgotten) {
  key(K::Next);
  key(K::Next);
  e->queuePointer(Engine::Pointer::Down, 10, 10);
  e->queuePointer(Engine::Pointer::Up, 10, 10);
  e->frame(1.0f / 60);
  EXPECT_EQ(focusedName(), "-");
  EXPECT_EQ(key(K::Next), "B");  // where it was: the next key shows it there again
  e->Destroy(e->find("B"));
  e->frame(1.0f / 60);
  EXPECT_EQ(focusedName(), "A");
  EXPECT_EQ(key(K::Next), "C");
}

TEST(FocusKeys, ScriptNamesAreTheKeys) {
  struct {
    const char* name;
    bool known;
    K key;
  } cases[] = {{"up", true, K::Up},       {"down", true, K::Down}, {"left", true, K::Left},
               {"right", true, K::Right}, {"tab", true, K::Next},  {"shift-tab", true, K::Previous},
               {"enter", true, K::Press}, {"back", true, K::Back}, {"space", false, K::Up},
               {"", false, K::Up}};
  for (auto& c : cases) {
    K k = K::Up;
    EXPECT_EQ(Engine::keyNamed(c.name, k), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(k, c.key) << c.name;
    }
  }
}

}  // namespace
