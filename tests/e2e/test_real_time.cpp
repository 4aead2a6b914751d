// A front end that draws in real time (the desktop window, the page) hands the runtime the time
// that passed and the player's events: the logic steps at 60 Hz, a stall is not a jump in game
// time, and input reaches the game at a logic step.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/GM.h"
#include "platform/ui/containers.h"
#include "support/harness.h"

namespace {

using testing_support::Game;
using testing_support::GameOptions;

Game realTimeGame() {
  GameOptions o;
  o.realTime = true;
  return Game(o);
}

TEST(RealTime, TheTimeThatPassedIsWorthItsStepsAndAStallATenthOfASecond) {
  Game g = realTimeGame();
  ASSERT_TRUE(g.rt->boot()) << g.rt->error();
  struct Case {
    double seconds;
    int frames;
    long steps;
  } cases[] = {
      {1.0 / 60, 60, 60},   // a 60 Hz display
      {1.0 / 144, 144, 60}, // a 144 Hz one: most frames run no step
      {1.0 / 30, 30, 60},   // a slow one: two a frame
      {2.0, 1, 6},          // a dragged window or a background tab: a tenth of a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const long steps = g.rt->logicSteps(), frames = g.rt->displayFrames();
    for (int i = 0; i < c.frames; ++i) ASSERT_TRUE(g.rt->advance(c.seconds)) << g.rt->error();
    EXPECT_EQ(g.rt->logicSteps() - steps, c.steps);
    EXPECT_EQ(g.rt->displayFrames() - frames, c.frames);
  }
  EXPECT_TRUE(g.rt->advance(1.0 / 60));  // no backlog after the stall
  EXPECT_EQ(g.rt->logicSteps(), 60 + 60 + 60 + 6 + 1);
}

TEST(RealTime, AHoldStopsTheLogicOnItsScreenAfterItsStepsWhileFramesGoOn) {
  Game g = realTimeGame();
  g.rt->holdAt(4, 59);  // set before the screen comes, as the page's test does
  ASSERT_TRUE(g.rt->boot()) << g.rt->error();
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(g.rt->advance(1.0 / 60));
  ASSERT_EQ(g.engine().currentScreen(), 4);
  const auto at = g.engine().time();
  const long steps = g.rt->logicSteps();
  EXPECT_LT(steps, 300);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(g.rt->advance(1.0 / 60));
  EXPECT_EQ(g.rt->logicSteps(), steps);
  EXPECT_EQ(g.engine().time(), at);
  EXPECT_EQ(g.rt->displayFrames(), 330);
}

SDL_Event press(float x, float y, Uint32 type = SDL_MOUSEBUTTONDOWN) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}

SDL_Event key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

TEST(RealTime, EventsReachTheGameAtTheNextLogicStep) {
  Game g = realTimeGame();
  ASSERT_TRUE(g.rt->boot()) << g.rt->error();
  for (int i = 0; i < 60; ++i) g.rt->advance(1.0 / 60);
  ASSERT_EQ(g.engine().currentScreen(), 4);
  // The back key (Escape, or the phone's back button) opens the quit dialog, at a step.
  EXPECT_TRUE(g.rt->takeInput(key(SDLK_ESCAPE), nullptr));
  g.rt->advance(0);
  EXPECT_FALSE(GM::popOpen);
  for (int i = 0; i < 30; ++i) g.rt->advance(1.0 / 60);
  EXPECT_TRUE(GM::popOpen);
  EXPECT_EQ(GM::menuChk, 999);
  // A click (or a touch) on the "No" button closes it when it lifts, not when it comes down.
  float x = 0, y = 0;
  g.engine().canvasCentreOf(g.find("QuitNoBtn"), x, y);
  EXPECT_TRUE(g.rt->takeInput(press(x, y), nullptr));
  for (int i = 0; i < 30; ++i) g.rt->advance(1.0 / 60);
  EXPECT_TRUE(GM::popOpen);
  EXPECT_EQ(g.engine().heldButton(), g.find("QuitNoBtn"));  // drawn pressed meanwhile
  EXPECT_TRUE(g.rt->takeInput(press(x + 5, y, SDL_MOUSEBUTTONUP), nullptr));
  for (int i = 0; i < 30; ++i) g.rt->advance(1.0 / 60);
  EXPECT_FALSE(GM::popOpen);
  EXPECT_EQ(GM::menuChk, 0);
  // Other events are not the game's.
  EXPECT_FALSE(g.rt->takeInput(key(SDLK_a), nullptr));
  SDL_Event right = press(x, y);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(g.rt->takeInput(right, nullptr));
}

SDL_Event motion(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(x);
  e.motion.y = static_cast<Sint32>(y);
  return e;
}

TEST(RealTime, TheMouseDragsAListWhileItsButtonIsDownAndOnlyThen) {
  Game g = realTimeGame();
  ASSERT_TRUE(g.rt->boot()) << g.rt->error();
  for (int i = 0; i < 60; ++i) g.rt->advance(1.0 / 60);
  ASSERT_EQ(g.engine().currentScreen(), 4);
  g.engine().queueTapObject(g.find("AlbumBtn"));
  for (int i = 0; i < 30; ++i) g.rt->advance(1.0 / 60);
  ASSERT_EQ(GM::menuChk, 11);
  auto* list = g.find("AlbumScroll")->get<engine::ScrollViewWidget>();
  // The pointer going over the list with no button down is not the game's.
  for (float y = 900; y > 500; y -= 50) EXPECT_FALSE(g.rt->takeInput(motion(360, y), nullptr));
  g.rt->advance(1.0 / 60);
  EXPECT_EQ(list->position(), 0);
  // Down on a card, up the list a step at a time, let go still moving: the album glides on,
  // and the card it came down on does not open.
  g.rt->takeInput(press(360, 900), nullptr);
  g.rt->advance(1.0 / 60);
  for (float y = 860; y >= 500; y -= 40) {
    g.rt->takeInput(motion(360, y), nullptr);
    g.rt->advance(1.0 / 60);
  }
  g.rt->takeInput(press(360, 500, SDL_MOUSEBUTTONUP), nullptr);
  g.rt->advance(1.0 / 60);
  const float atLift = list->position();
  for (int i = 0; i < 120; ++i) g.rt->advance(1.0 / 60);
  EXPECT_GT(list->position(), atLift + 100);
  EXPECT_EQ(GM::menuChk, 11);
}

}  // namespace
