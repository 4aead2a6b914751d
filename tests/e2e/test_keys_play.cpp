// The opening and a week played with keys alone, as a player without a mouse or a touch screen
// would: the keyboard's Tab and Enter, and a game controller's d-pad and A (an SDL virtual
// controller, headless); and each mini-game by Tab and Enter. Every press goes in as the window's events do
// (Runtime::takeInput); the focus ring has to reach each control the week needs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "support/harness.h"

using testing_support::Game;
using testing_support::GameOptions;

namespace {

// How a player's hand meets the game: a key that moves the ring on, and one that presses.
struct Hand {
  std::function<void(bool press)> send;  // puts the events in and hands them to the runtime
};

class KeysPlayer {
 public:
  KeysPlayer(Game& g, Hand hand) : g_(g), hand_(std::move(hand)) {}

  // Moves the ring to the control a tap on `name` would press and presses it: false when the
  // ring never got there (a control the keys cannot reach) or it did not show in time.
  bool press(const std::string& name) {
    engine::Engine& e = g_.engine();
    engine::Object* target = nullptr;
    if (!wait(
            [&] {
              engine::Object* o = g_.find(name);
              if (!o || !o->activeInHierarchy()) return false;
              target = e.buttonUnder(o);
              const auto order = e.focusables();
              return target && std::find(order.begin(), order.end(), target) != order.end();
            },
            60 * 10)) {
      ADD_FAILURE() << name << " never came within the keys' reach";
      return false;
    }
    for (size_t i = 0, n = e.focusables().size() + 2; e.focused() != target; ++i) {
      if (i > n) {
        ADD_FAILURE() << "the ring went round without reaching " << name;
        return false;
      }
      hand_.send(false);
      g_.frames(1);
      ++moves;
    }
    hand_.send(true);
    g_.frames(1);
    ++presses;
    return true;
  }
  // Runs frames until the condition holds, answering a phone call and its result with keys.
  bool wait(const std::function<bool()>& cond, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (cond()) return true;
      if (!answering_ && g_.shown("EvtMsgPan")) answer("EvtMsgPan", "EvtBtn1");
      if (!answering_ && g_.shown("EvtResultPop")) answer("EvtResultPop", "EvtEndBtn");
      g_.frames(1);
    }
    return cond();
  }
  int moves = 0, presses = 0;

 private:
  void answer(const char* popup, const char* button) {
    answering_ = true;
    press(button);
    wait([&] { return !g_.shown(popup); }, 60 * 5);
    answering_ = false;
  }
  Game& g_;
  Hand hand_;
  bool answering_ = false;
};

void openingAndAWeek(Game& g, KeysPlayer& p) {
  auto screen = [&] { return g.engine().currentScreen(); };
  ASSERT_TRUE(p.wait([&] { return screen() == 1; }, 60 * 3));
  ASSERT_TRUE(p.press("TitleBg"));
  ASSERT_TRUE(p.wait([&] { return screen() == 2; }, 60 * 2));
  ASSERT_TRUE(p.press("SkipBtn"));  // the prologue's skip, then its second part
  ASSERT_TRUE(p.wait([&] { return screen() == 4; }, 60 * 12));
  g.frames(2);
  EXPECT_EQ(GM::data_Day, 49);
  // A meal at home, then a week of gym.
  const int life = GM::data_Life;
  ASSERT_TRUE(p.press("FoodBtn"));

  ASSERT_TRUE(p.wait([&] { return GM::data_Life == life - 5; }, 10));
  ASSERT_TRUE(p.wait([&] { return GamePlayMgr::ActionStat == 0; }, 60 * 6));
  ASSERT_TRUE(p.press("OuterBtn"));
  ASSERT_TRUE(p.wait([&] { return g.shown("OutterBtnPan"); }, 60 * 5));
  ASSERT_TRUE(p.press("GymBtn"));
  ASSERT_TRUE(p.wait([&] { return g.shown("DayEndBtn"); }, 60 * 120));
  EXPECT_EQ(GM::data_Day, 42);
  ASSERT_TRUE(p.press("DayEndBtn"));
  ASSERT_TRUE(p.wait([&] { return ActionMgr::inhouseChk; }, 60 * 3));
}

SDL_Event keyDown(SDL_Keycode k) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = k;
  return ev;
}

TEST(KeysPlay, TheOpeningAndAWeekByKeyboardAlone) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  g.answerEvents = false;
  ASSERT_TRUE(g.boot());
  KeysPlayer p(g, {[&](bool press) { g.rt->takeInput(keyDown(press ? SDLK_RETURN : SDLK_TAB), nullptr); }});
  openingAndAWeek(g, p);
  EXPECT_GT(p.moves, 0);
  EXPECT_GE(p.presses, 6);  // the title, the skip, a meal, out, gym, home; and any phone call
}

// A game controller that SDL sees as plugged in, whose buttons the test holds and lets go.
struct VirtualPad {
  int index = -1;
  SDL_Joystick* joy = nullptr;
  bool ok = false;
  VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.name = "test pad";
    index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) return;
    joy = SDL_JoystickOpen(index);
    ok = joy != nullptr;
  }
  ~VirtualPad() {
    if (joy) SDL_JoystickClose(joy);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // The button goes down and up; what SDL makes of it goes to the runtime as the window's loop
  // hands it its events.
  void tap(Game& g, SDL_GameControllerButton b) {
    for (Uint8 state : {Uint8{1}, Uint8{0}}) {
      SDL_JoystickSetVirtualButton(joy, b, state);
      SDL_JoystickUpdate();
      pump(g);
    }
  }
  void pump(Game& g) {
    SDL_GameControllerUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) g.rt->takeInput(ev, nullptr);
  }
};

TEST(KeysPlay, TheOpeningAndAWeekByAVirtualGameController) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  g.answerEvents = false;
  ASSERT_TRUE(g.boot());
  VirtualPad pad;
  ASSERT_TRUE(pad.ok) << SDL_GetError();
  pad.pump(g);  // the controller's arrival: the runtime opens it
  KeysPlayer p(g,
               {[&](bool press) { pad.tap(g, press ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }});
  openingAndAWeek(g, p);
  EXPECT_GT(p.moves, 0);
  EXPECT_GE(p.presses, 6);  // the title, the skip, a meal, out, gym, home; and any phone call
}

}  // namespace

namespace {

// Each mini-game played by keys alone, as one hand on a keyboard would: Enter on the control
// the ring is on, Tab on to the next, again and again, until its time is up; the result's button
// (where the ring goes when the result covers the game) back to the play screen.
TEST(KeysPlay, EveryMiniGameByTheKeyboardAlone) {
  const struct {
    int game;
    const char* controls;  // the names of its own controls begin so
  } games[] = {{1, "PowBoosterBtn"}, {2, "IntDap"}, {3, "ArtCardTmpl"}, {4, "ChBtn"}};
  for (const auto& m : games) {
    SCOPED_TRACE(m.controls);
    GameOptions o;
    o.startScreen = 6;
    Game g(o);
    ASSERT_TRUE(g.boot());
    GM::menuChk = 90;  // as the play screen's offer leaves it
    GM::minigameNumChk = m.game;
    g.frames(1);
    int ownPresses = 0, resultPresses = 0;
    g.engine().setInputObserver([&](const engine::Engine::InputSeen& in) {
      if (in.kind != engine::Engine::InputSeen::Kind::Tap || !in.pressed) return;
      const std::string& n = in.pressed->name();
      if (n.rfind(m.controls, 0) == 0) ++ownPresses;
      if (n.size() > 9 && n.compare(n.size() - 9, 9, "ResultBtn") == 0) ++resultPresses;
    });
    bool back = false;
    for (int i = 0; i < 60 * 120 && !back; i += 6) {
      g.rt->takeInput(keyDown(i % 12 == 0 ? SDLK_RETURN : SDLK_TAB), nullptr);
      g.frames(6);
      back = g.engine().currentScreen() == 4;
    }
    EXPECT_TRUE(back);
    EXPECT_GT(ownPresses, 3);
    EXPECT_EQ(resultPresses, 1);
  }
}

}  // namespace
