// The global state's start-up (language choice, costs, version, time since the game went away)
// and the back key with the quit dialog and the popup close requests.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "endings/AlbumMgr.h"
#include "endings/BgMgr.h"
#include "platform/localization/localization.h"
#include "platform/services/device.h"
#include "support/harness.h"

using testing_support::Game;
using testing_support::GameOptions;

// Every case boots a game of its own on screen 0, and the number and the text column are checked
// together because labels read the column while the rest of the state holds the number. A system
// name without a row falls back to English, so "Klingon" ends at 2 and "Values_en".
TEST(GMStartUp, ChoosesTheLanguageFromTheSystemOnFirstRun) {
  struct Case {
    const char* system;
    int number;
    const char* column;
  } cases[] = {{"Korean", 1, "Values_kr"},
               {"English", 2, "Values_en"},
               {"Thai", 4, "Values_th"},
               {"ChineseTraditional", 14, "Values_zn_hant"},
               {"Klingon", 2, "Values_en"}};
  for (auto& c : cases) {
    GameOptions o;
    o.systemLanguage = c.system;
    o.startScreen = 0;
    Game g(o);
    ASSERT_TRUE(g.boot());
    EXPECT_EQ(GM::languageNum, c.number) << c.system;
    EXPECT_EQ(engine::Localization::instance().language(), c.column) << c.system;
  }
}

TEST(GMStartUp, AStoredLanguageWinsAndANumberOutsideTheTableFollowsTheSystem) {
  GameOptions o;
  o.systemLanguage = "Korean";
  o.startScreen = 0;
  {
    Game g(o);
    // Set after the game is built but before boot, because the start-up picks the language during
    // boot; 5 must then win over the Korean system.
    GM::languageNum = 5;
    ASSERT_TRUE(g.boot());
    EXPECT_EQ(GM::languageNum, 5);
    EXPECT_EQ(engine::Localization::instance().language(), "Values_ru");
  }
  // A number that names no language would leave every label showing its key.
  for (int stored : {15, 99, -1, std::numeric_limits<int>::max()}) {
    Game g(o);
    // Starts from a third language, so finding "Values_kr" below proves that the start-up switched
    // the column itself.
    engine::Localization::instance().setLanguage("Values_de");
    GM::languageNum = stored;
    ASSERT_TRUE(g.boot());
    EXPECT_EQ(GM::languageNum, 1) << stored;
    EXPECT_EQ(engine::Localization::instance().language(), "Values_kr") << stored;
    EXPECT_TRUE(engine::DevLog::instance().contains("not in the language table")) << stored;
  }
}

TEST(GMStartUp, SetsCostsVersionAndTheTables) {
  Game g;
  ASSERT_TRUE(g.boot());
  EXPECT_EQ(GM::inHouseActionLife, 5);
  EXPECT_EQ(GM::outHouseActionLife, 7);
  EXPECT_EQ(GM::verInfo, "Ver 1.0.7");
  EXPECT_TRUE(GM::startLifeChk);
  // These compare addresses: GM must point at the managers' own dictionaries, not at copies with
  // equal content.
  EXPECT_EQ(GM::EventDB, &EventDataManager::INSTANCE()->m_dicData);
  EXPECT_EQ(GM::EndDB, &EndingDataManager::INSTANCE()->m_dicData);
  EXPECT_EQ(GM::HouseItemDB, &HouseItemDataManager::INSTANCE()->m_dicData);
}

TEST(GMStartUp, PassedSecondsAreWholeAndHeldToThe32BitRange) {
  using engine::DateTime;
  const DateTime now = DateTime::fromUnixSeconds(1'800'000'000);
  // The gap is larger than an int can hold, so the result stops at the largest int instead of
  // wrapping to a wrong sign.
  EXPECT_EQ(GM::SecondsBetween(DateTime::minValue(), now), std::numeric_limits<int>::max());
  EXPECT_EQ(GM::SecondsBetween(DateTime{now.ticks - 15'000'000}, now), 1);  // 1.5 s
  // The fraction is cut toward zero on both sides: -1.5 s gives -1, where rounding down would give
  // -2.
  EXPECT_EQ(GM::SecondsBetween(DateTime{now.ticks + 15'000'000}, now), -1);  // clock set back
  EXPECT_EQ(GM::SecondsBetween(DateTime{DateTime::kMaxTicks}, DateTime::minValue()), std::numeric_limits<int>::min());
}

TEST(GMBackKey, OpensTheQuitDialogOnceAndNoClosesIt) {
  Game g;
  ASSERT_TRUE(g.boot());
  g.frames(2);
  g.engine().queueBack();
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 999);
  EXPECT_TRUE(GM::popOpen);
  EXPECT_TRUE(g.shown("QuitPop"));
  // A second back key while the dialog is open must leave the state at 999.
  g.engine().queueBack();
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 999);
  ASSERT_TRUE(g.tap("QuitNoBtn"));
  g.frames(1);
  EXPECT_FALSE(GM::popOpen);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("QuitPop"));
  // Opening it again shows that "No" reset the state fully.
  g.engine().queueBack();
  g.frames(1);
  EXPECT_TRUE(g.shown("QuitPop"));
  ASSERT_TRUE(g.tap("QuitYesBtn"));
  g.frames(1);
  EXPECT_TRUE(g.engine().services().device->quitRequested());
}

// The quit dialog asked for just before a screen change goes with the screen it was asked on:
// the next screen starts with no popup (menuChk 0), and back opens the dialog there again.
TEST(GMBackKey, AScreenChangeClosesAnOpenQuitDialog) {
  const struct {
    const char* what;
    int screen;
    std::function<void(Game&)> nearTheChange;  // runs to just before the screen moves on
  } cases[] = {
      {"prologue to play", 3, [](Game& g) { g.frames(60 * 9 - 30); }},  // half a second before it
      {"mini-game result to play", 6,
       [](Game& g) {
         GM::menuChk = 90;  // the offer was showing
         GM::minigameNumChk = 1;
         g.answerEvents = false;
         ASSERT_TRUE(g.until([&] { return Game::shownEndingWith(g.engine().screenRoot(), "ResultBtn"); }, 60 * 60));
         g.engine().queueTapObject(Game::shownEndingWith(g.engine().screenRoot(), "ResultBtn"));
         g.frames(30);  // the play screen comes 1.2 s after the result's button
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameOptions o;
    o.startScreen = c.screen;
    Game g(o);
    ASSERT_TRUE(g.boot());
    c.nearTheChange(g);
    ASSERT_EQ(g.engine().currentScreen(), c.screen);
    ASSERT_EQ(GM::menuChk, 0);
    g.engine().queueBack();
    g.frames(1);
    ASSERT_TRUE(g.shown("QuitPop"));
    ASSERT_TRUE(GM::popOpen);
    ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 3));
    g.frames(2);
    EXPECT_FALSE(g.shown("QuitPop"));
    EXPECT_FALSE(GM::popOpen);
    EXPECT_EQ(GM::menuChk, 0);
    g.engine().queueBack();
    g.frames(1);
    EXPECT_TRUE(g.shown("QuitPop"));
    EXPECT_EQ(GM::menuChk, 999);
  }
}

TEST(GMBackKey, ClosesTheTopPopupThroughItsRequest) {
  Game g;
  ASSERT_TRUE(g.boot());
  g.frames(2);
  // The language popup opens on top of the options, so back must return from 13 to 15 first and
  // reach 0 only with the next press.
  ASSERT_TRUE(g.engine().callOperation("GamePlayMgr.OptionPopOpen"));
  ASSERT_TRUE(g.engine().callOperation("GamePlayMgr.LangPopOpen"));
  ASSERT_EQ(GM::menuChk, 13);
  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 15);
  EXPECT_FALSE(g.shown("LangPop"));
  EXPECT_TRUE(g.shown("OptionPop"));
  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("OptionPop"));

  // The other states raise their owners' requests; a mini-game and the offer ignore the key.
  struct Case {
    int menu;
    bool* flag;
  } cases[] = {{12, &GamePlayMgr::helpPopCloseChk}, {21, &BgMgr::roomPopCloseChk},
               {11, &AlbumMgr::albumPopCloseChk}, {17, &AlbumMgr::albumDetailPopCloseChk},
               {16, &GamePlayMgr::langDetilaPopCloseChk}};
  for (auto& c : cases) {
    // Only the state number is set and no popup is opened, so the case tests just the key's
    // dispatch.
    GM::menuChk = c.menu;
    *c.flag = false;
    g.engine().queueBack();
    g.engine().frame(1.0f / 60);
    // The owner may already answer the request within the same frame, clearing the flag and
    // changing the state, so either trace counts.
    EXPECT_TRUE(*c.flag || GM::menuChk != c.menu) << c.menu;
  }
  for (int menu : {20, 90}) {
    GM::menuChk = menu;
    g.engine().queueBack();
    g.frames(1);
    EXPECT_EQ(GM::menuChk, menu);
    // The ignored key must not fall through to the quit dialog either.
    EXPECT_FALSE(GM::popOpen);
  }
}

// The page asks before a back gesture whether the game takes it: exactly the states in which the
// key acts above; what the game leaves alone (the quit dialog, a mini-game, the offer), the
// browser's back takes.
TEST(GMBackKey, SaysWhenItTakesTheKey) {
  Game g;
  ASSERT_TRUE(g.boot());
  g.frames(2);
  struct Case {
    int menu;
    bool popOpen;
    bool taken;
  } cases[] = {{0, false, true},   {13, false, true}, {15, false, true}, {12, false, true},
               {21, false, true},  {11, false, true}, {17, false, true}, {16, false, true},
               {999, true, false}, {0, true, false},  {20, false, false}, {90, false, false}};
  for (auto& c : cases) {
    GM::menuChk = c.menu;
    GM::popOpen = c.popOpen;
    EXPECT_EQ(g.engine().backTaken(), c.taken) << c.menu << " " << c.popOpen;
  }
  GM::menuChk = 0;
  GM::popOpen = false;
  g.engine().queueBack();
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 999);
  EXPECT_FALSE(g.engine().backTaken());  // the dialog is up: a second back leaves the page
}
