// Fingers on the canvas: a tap is decided when the finger lifts; past the slop a finger drags
// the list under it, which glides on after a fling and springs back from its ends, a logic step
// at a time (docs/engine.md, "Fingers and lists").
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace {

using engine::Engine;
using P = engine::Engine::Pointer;

// A list of ten entries 100 px high in a region of 400 (canvas y 440 to 840), each a button
// that counts its taps; entry i's centre is at canvas y 490 + 100 i while the list rests at 0.
struct TouchTest : ::testing::Test {
  std::unique_ptr<Engine> e;
  engine::Object* list = nullptr;
  engine::ScrollViewWidget* sv = nullptr;
  std::vector<int> taps = std::vector<int>(10, 0);
  void SetUp() override {
    taps.assign(10, 0);
    e.reset();
    e = std::make_unique<Engine>(engine::Services{});
    list = e->persistentRoot()->addChild("List");
    auto* panel = list->add<engine::PanelWidget>();
    panel->regionW = 600, panel->regionH = 400;
    sv = list->add<engine::ScrollViewWidget>();
    for (int i = 0; i < 10; ++i) {
      engine::Object* item = list->addChild("Item" + std::to_string(i));
      item->add<engine::RectWidget>()->height = 100;
      auto* b = item->add<engine::ButtonWidget>();
      b->width = 600, b->height = 100;
      b->onTap = [this, i] { ++taps[i]; };
      item->localPosition.y = -100.0f * i;
    }
    sv->ResetPosition();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->frame(1.0f / 60);
  }
  // A finger from one point to another over `steps` frames, a move each, lifting at the end.
  void swipe(float x, float y0, float y1, int steps) {
    e->queuePointer(P::Down, x, y0);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      e->queuePointer(P::Move, x, y0 + (y1 - y0) * i / steps);
      if (i == steps) e->queuePointer(P::Up, x, y1);
      frames(1);
    }
  }
  int total() const {
    int n = 0;
    for (int t : taps) n += t;
    return n;
  }
};

TEST_F(TouchTest, ATapIsDecidedWhenTheFingerLiftsOverTheButtonItCameDownOn) {
  struct Case {
    const char* what;
    float dx, dy;  // where it lifts, from where it came down on entry 1
    bool taps;
  } cases[] = {
      {"lifting where it came down", 0, 0, true},
      {"moving within the slop", 6, Engine::kTouchSlop - 2, true},
      {"sideways, off the list's axis, still over the button", 250, 10, true},
      {"dragging the list past the slop", 0, -Engine::kTouchSlop - 10, false},
      {"lifting over another button (within the slop, across an edge)", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const float y = c.taps || c.dy != 0 ? 590 : 635;  // the last case: near entry 1's lower edge
    e->queuePointer(P::Down, 360, y);
    frames(1);
    EXPECT_EQ(total(), 0) << "nothing is pressed while the finger is down";
    EXPECT_EQ(e->heldButton(), list->find("Item1"));  // drawn pressed
    e->queuePointer(P::Move, 360 + c.dx, y + c.dy + (c.taps || c.dy != 0 ? 0 : 10));
    e->queuePointer(P::Up, 360 + c.dx, y + c.dy + (c.taps || c.dy != 0 ? 0 : 10));
    frames(1);
    EXPECT_EQ(taps[1], c.taps ? 1 : 0);
    EXPECT_EQ(total(), c.taps ? 1 : 0);
    EXPECT_EQ(e->heldButton(), nullptr);
  }
}

TEST_F(TouchTest, ADragMovesTheListWithTheFingerBeyondTheSlopAndPressesNothing) {
  e->queuePointer(P::Down, 360, 700);
  frames(1);
  e->queuePointer(P::Move, 360, 650);
  frames(1);
  EXPECT_FLOAT_EQ(sv->position(), 50 - Engine::kTouchSlop);  // the content follows, without a jump
  EXPECT_EQ(e->heldButton(), nullptr);                       // the press is let go
  e->queuePointer(P::Move, 360, 600);
  e->queuePointer(P::Move, 360, 500);  // the moves of one frame count as one
  frames(1);
  EXPECT_FLOAT_EQ(sv->position(), 200 - Engine::kTouchSlop);
  frames(30);  // the finger stands still: the list stays where it holds it
  e->queuePointer(P::Up, 360, 500);
  frames(60);
  EXPECT_FLOAT_EQ(sv->position(), 200 - Engine::kTouchSlop);  // no fling from a finger at rest
  EXPECT_EQ(total(), 0);
}

TEST_F(TouchTest, AFlingGlidesOnSlowingDownAndStopsAtTheEndSpringingBack) {
  swipe(360, 800, 600, 6);  // 200 px in a tenth of a second
  const float atLift = sv->position();
  frames(1);
  const float v1 = sv->position() - atLift;
  EXPECT_GT(v1, 20);  // it goes on at the finger's speed
  frames(10);
  const float before = sv->position();
  frames(1);
  EXPECT_LT(sv->position() - before, v1);  // slower
  frames(240);
  EXPECT_FALSE(sv->moving());
  EXPECT_GT(sv->position(), 200);  // further than the finger went
  EXPECT_LE(sv->position(), 600);
  EXPECT_EQ(total(), 0);

  // A hard fling runs into the end: it goes past it, comes back and rests at the end itself.
  SetUp();
  swipe(360, 830, 450, 3);
  float furthest = 0;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    furthest = std::max(furthest, sv->position());
  }
  EXPECT_GT(furthest, 600.5f);
  EXPECT_LT(furthest, 600 + 400);  // never more than the region's length past it
  EXPECT_FLOAT_EQ(sv->position(), 600);
  EXPECT_FALSE(sv->moving());
}

TEST_F(TouchTest, PulledPastAnEndTheListGivesWayLessAndLessAndSpringsBack) {
  e->queuePointer(P::Down, 360, 500);
  frames(1);
  float last = 0, gave = 1e9f;
  for (int pull = 100; pull <= 400; pull += 100) {
    e->queuePointer(P::Move, 360, 500 + Engine::kTouchSlop + pull);  // down: before the start
    frames(1);
    EXPECT_LT(sv->position(), last);
    if (pull > 100) {
      EXPECT_LT(last - sv->position(), gave);  // each 100 px gives less
    }
    gave = last - sv->position();
    last = sv->position();
  }
  EXPECT_GT(sv->position(), -400);
  frames(10);
  EXPECT_FLOAT_EQ(sv->position(), last);  // held there while the finger is
  e->queuePointer(P::Up, 360, 500 + Engine::kTouchSlop + 400);
  frames(40);
  EXPECT_FLOAT_EQ(sv->position(), 0);
  EXPECT_FALSE(sv->moving());
  EXPECT_EQ(total(), 0);
}

TEST_F(TouchTest, AFingerWhoseLiftNeverCameLetsItsListGoAtTheNextPress) {
  e->queuePointer(P::Down, 360, 500);
  frames(1);
  e->queuePointer(P::Move, 360, 500 + Engine::kTouchSlop + 200);  // pulled past the start
  frames(1);
  ASSERT_LT(sv->position(), 0);
  e->queuePointer(P::Down, 360, 1200);  // elsewhere, off the list: the lift was lost
  frames(40);
  EXPECT_FLOAT_EQ(sv->position(), 0);
  e->queuePointer(P::Up, 360, 1200);
  frames(1);
  EXPECT_EQ(total(), 0);
}

TEST_F(TouchTest, AFingerOnAGlidingListStopsItAndPressesNothing) {
  swipe(360, 800, 600, 6);
  frames(2);
  ASSERT_TRUE(sv->moving());
  e->queuePointer(P::Down, 360, 600);
  frames(1);
  const float caught = sv->position();
  frames(5);
  EXPECT_FLOAT_EQ(sv->position(), caught);  // held
  e->queuePointer(P::Up, 360, 600);
  frames(2);
  EXPECT_FLOAT_EQ(sv->position(), caught);
  EXPECT_EQ(total(), 0);
  // The next tap on the list at rest presses its entry; a scripted tap (down and up in one
  // frame) stops a gliding list the same way.
  e->queueTap(360, 600);
  frames(1);
  EXPECT_EQ(total(), 1);
  swipe(360, 800, 600, 6);
  frames(2);
  e->queueTap(360, 600);
  frames(1);
  EXPECT_EQ(total(), 1);
  EXPECT_FALSE(sv->moving());
}

TEST_F(TouchTest, AButtonDrawnOverTheListKeepsTheFingerFromIt) {
  engine::Object* dim = e->persistentRoot()->addChild("Dim");
  auto* b = dim->add<engine::ButtonWidget>();
  b->width = 720, b->height = 1280;  // a popup's dim layer: taps stop here
  swipe(360, 800, 500, 6);
  EXPECT_FLOAT_EQ(sv->position(), 0);
  EXPECT_EQ(e->listAt(360, 600), nullptr);
  dim->SetActive(false);
  EXPECT_EQ(e->listAt(360, 600), list);
  // Nor does the wheel reach it under the dim layer.
  dim->SetActive(true);
  e->queueScroll(360, 600, -100);
  frames(1);
  EXPECT_FLOAT_EQ(sv->position(), 0);
}

TEST_F(TouchTest, AListHiddenOrGoneWhileItGlidesStops) {
  swipe(360, 830, 450, 3);
  frames(3);
  ASSERT_TRUE(sv->moving());
  list->SetActive(false);
  frames(1);
  EXPECT_FALSE(sv->moving());
  float lo = 0, hi = 0;
  sv->scrollLimits(lo, hi);
  EXPECT_GE(sv->position(), lo);
  EXPECT_LE(sv->position(), hi);
  list->SetActive(true);
  swipe(360, 830, 450, 3);
  e->DestroyImmediate(list);  // gone mid-glide (a screen that goes): nothing points at it after
  frames(3);
  e->queuePointer(P::Down, 360, 600);
  e->queuePointer(P::Up, 360, 600);
  frames(1);
  EXPECT_EQ(e->heldButton(), nullptr);
}

TEST_F(TouchTest, TheDiaryDragsDownToItsOlderLinesAndSpringsBackFromTheNewest) {
  engine::Object* diary = e->persistentRoot()->addChild("Diary");
  diary->localPosition.y = -500;  // canvas y 1140, below the list
  auto* t = diary->add<engine::TextListWidget>();
  t->width = 600, t->height = 160;
  t->Add("a line");
  t->maxScroll = 300;  // as the renderer measured the lines
  e->queuePointer(P::Down, 360, 1100);
  frames(1);
  e->queuePointer(P::Move, 360, 1100 + Engine::kTouchSlop + 120);
  frames(1);
  EXPECT_FLOAT_EQ(t->scroll, 120);  // down: older lines come into view
  e->queuePointer(P::Move, 360, 1100 - Engine::kTouchSlop - 60);
  frames(1);
  EXPECT_LT(t->scroll, 0);  // up past the newest line: it gives way
  EXPECT_GT(t->scroll, -60);
  e->queuePointer(P::Up, 360, 1100 - Engine::kTouchSlop - 60);
  frames(60);
  EXPECT_FLOAT_EQ(t->scroll, 0);
  // A new line brings the diary back to the newest, also mid-glide.
  swipe(360, 1060, 1200, 3);
  ASSERT_TRUE(t->moving());
  t->Add("another");
  EXPECT_FALSE(t->moving());
  EXPECT_FLOAT_EQ(t->scroll, 0);
}

TEST_F(TouchTest, ListsThatDoNotScrollOrAreNoListsTakeNoDrag) {
  sv->draggable = false;  // a game's board in a scroll view
  swipe(360, 800, 500, 6);
  EXPECT_FLOAT_EQ(sv->position(), 0);
  sv->draggable = true;
  // Content that fits its region: a finger that slides on an entry and lifts on it presses it.
  for (int i = 4; i < 10; ++i) list->find("Item" + std::to_string(i))->SetActive(false);
  ASSERT_FALSE(sv->scrolls());
  e->queuePointer(P::Down, 360, 590);
  e->queuePointer(P::Move, 360, 620);
  frames(1);
  e->queuePointer(P::Up, 360, 630);
  frames(1);
  EXPECT_FLOAT_EQ(sv->position(), 0);
  EXPECT_EQ(taps[1], 1);
}

TEST_F(TouchTest, TheObserverHearsThePressOneMoveAFrameAndTheReleaseWithItsButton) {
  using Kind = Engine::InputSeen::Kind;
  std::vector<std::pair<Kind, std::string>> seen;
  e->setInputObserver([&](const Engine::InputSeen& in) {
    seen.push_back({in.kind, in.pressed ? in.pressed->name() : ""});
  });
  e->queuePointer(P::Move, 10, 10);  // the mouse over the canvas, no button down: nothing
  e->queuePointer(P::Down, 360, 590);
  e->queuePointer(P::Move, 360, 592);
  e->queuePointer(P::Move, 360, 594);
  frames(1);
  e->queuePointer(P::Up, 360, 594);
  frames(1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, Kind::Press);
  EXPECT_EQ(seen[1].first, Kind::Move);
  EXPECT_EQ(seen[2].first, Kind::Release);
  EXPECT_EQ(seen[2].second, "Item1");
}

}  // namespace
