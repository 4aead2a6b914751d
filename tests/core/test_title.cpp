// The screens before the play screen: the intro's timer, the title (art by language, version,
// one touch, the new-player branch, the games-service sign-in, the partner link, the back key)
// and the two prologue parts with their panel timeline and skip button.
#include <gtest/gtest.h>

#include "core/CiTrance.h"
#include "core/GM.h"
#include "core/TitleTrance.h"
#include "platform/audio/audio.h"
#include "platform/games/games_service.h"
#include "platform/ui/widgets.h"
#include "presentation/FadeEffect.h"
#include "presentation/SoundMgr.h"
#include "support/harness.h"

using testing_support::Game;
using testing_support::GameOptions;

namespace {

int screen(Game& g) { return g.engine().currentScreen(); }

// ---------------------------------------------------------------- intro

TEST(Intro, MovesOnAfterTheFirstFramePastTwoSecondsNotAtTwo) {
  // Display frames of 0.25 s, fifteen logic steps each: 2 s are reached after eight.
  GameOptions o;
  o.startScreen = 0;
  o.fps = 4;
  Game g(o);
  ASSERT_TRUE(g.boot());  // frame 1
  g.frames(7);            // 2.0 s: not above 2 yet
  EXPECT_EQ(screen(g), 0);
  g.frames(1);  // 2.25 s
  EXPECT_EQ(screen(g), 1);
}

TEST(Intro, PastTwoSecondsItAsksForTheWhiteFadeAndTheTitle) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  ASSERT_TRUE(g.boot());
  auto* ci = g.engine().find<CiTrance>();
  ASSERT_NE(ci, nullptr);
  FadeEffect::fadeOut_white = false;
  ci->timer = 2.0f;  // this frame's step goes past 2 s
  ci->update();
  EXPECT_TRUE(FadeEffect::fadeOut_white);
  EXPECT_FLOAT_EQ(ci->timer, 0.0f);
  EXPECT_TRUE(g.engine().screenLoadPending());
  g.frames(1);
  EXPECT_EQ(screen(g), 1);
}

TEST(Intro, TheAnimationMeowsOnceAndTheSoundSettingHolds) {
  for (bool soundOn : {true, false}) {
    GameOptions o;
    o.startScreen = 0;
    Game g(o);
    GM::soundOnChk = soundOn;
    ASSERT_TRUE(g.boot());
    auto* audio = g.engine().services().audio;
    ASSERT_NE(audio, nullptr);
    g.seconds(1.5);
    int meows = 0;
    for (auto& r : audio->requests())
      if (r.kind == engine::AudioService::Request::Kind::Effect && r.clip == "intro_cat") ++meows;
    EXPECT_EQ(meows, soundOn ? 1 : 0) << "sound on: " << soundOn;
  }
}

// ---------------------------------------------------------------- title

// Boots on the play screen, puts a games service the test answers in place, then opens the title
// so that its start step signs in there. The service must outlive the game.
void openTitle(Game& g, engine::HeadlessGamesService* games) {
  ASSERT_TRUE(g.boot());
  g.engine().services().games = games;
  g.engine().LoadScreen(1);
  g.frames(2);  // loaded at the end of the first, started in the second
  ASSERT_EQ(screen(g), 1);
  GM::firstChk = false;  // a new player, unless a test says otherwise (the play screen set it)
}

struct Title : ::testing::Test {
  engine::HeadlessGamesService games;
  Game g;
  void open() { openTitle(g, &games); }
  TitleTrance* title() { return g.engine().find<TitleTrance>(); }
};

TEST(TitleArt, KoreanHasItsOwnLogoAndTheExtraPartOthersDoNot) {
  struct Case {
    const char* system;
    const char* sprite;
    bool part2;
    float w, h;
  } cases[] = {{"Korean", "title_kr", true, 600, 340},
               {"English", "title_en", false, 600, 350},
               {"Japanese", "title_en", false, 600, 350}};
  for (auto& c : cases) {
    GameOptions o;
    o.systemLanguage = c.system;
    o.startScreen = 1;
    Game g(o);
    ASSERT_TRUE(g.boot()) << c.system;
    g.frames(1);
    auto* logo = g.find("TitleLogo")->get<engine::SpriteWidget>();
    EXPECT_EQ(logo->spriteName(), c.sprite) << c.system;
    EXPECT_EQ(g.shown("TitlePart2"), c.part2) << c.system;
    // Pixel-perfect: drawn at the picture's own size.
    EXPECT_FLOAT_EQ(logo->width, c.w) << c.system;
    EXPECT_FLOAT_EQ(logo->height, c.h) << c.system;
    EXPECT_TRUE(g.shown("TitleBg"));
  }
}

TEST_F(Title, ShowsTheVersionAndAsksForTheTitleMusic) {
  SoundMgr::titleBgmOn = false;
  open();
  EXPECT_EQ(g.find("VerInfo")->get<engine::LabelWidget>()->text(), "Ver 1.0.7");
  g.frames(1);
  EXPECT_EQ(g.engine().services().audio->musicClip(), "bgm_title");
}

TEST_F(Title, TwoTouchesWithinTheSecondGoOnOnce) {
  open();
  auto* t = title();
  const size_t before = g.engine().pendingCalls();
  t->Title();
  EXPECT_TRUE(t->btn1Chk);
  EXPECT_EQ(g.engine().pendingCalls(), before + 1);
  t->Title();
  EXPECT_EQ(g.engine().pendingCalls(), before + 1);
  g.seconds(0.9);
  EXPECT_EQ(screen(g), 1);
  g.seconds(0.2);
  EXPECT_EQ(screen(g), 2);
}

TEST(TitleTouch, LeadsANewPlayerToThePrologueAndAGameInProgressToPlay) {
  for (bool inProgress : {false, true}) {
    engine::HeadlessGamesService games;
    Game g;
    openTitle(g, &games);
    GM::firstChk = inProgress;
    ASSERT_TRUE(g.tap("TitleBg"));
    g.seconds(1.1);
    EXPECT_EQ(screen(g), inProgress ? 4 : 2) << "in progress: " << inProgress;
  }
}

TEST(TitleSignIn, SignsInOnceAndLogsTheAnswer) {
  for (bool answer : {true, false}) {
    engine::HeadlessGamesService games;
    Game g;
    openTitle(g, &games);
    EXPECT_EQ(games.initializeCalls, 1);
    EXPECT_EQ(games.activateCalls, 1);
    EXPECT_EQ(games.authenticateCalls, 1);
    EXPECT_FALSE(engine::DevLog::instance().contains("Social:SingIn"));
    games.answer(answer);
    EXPECT_EQ(engine::DevLog::instance().count(std::string(" - Social:SingIn= ") + (answer ? "True" : "False")), 1u);
  }
}

TEST_F(Title, AnAnswerAfterTheTitleIsGoneOnlyLogsAndTheTitleWorksWithoutOne) {
  open();
  ASSERT_EQ(games.waiting(), 1u);
  ASSERT_TRUE(g.tap("TitleBg"));
  g.seconds(1.1);
  ASSERT_EQ(screen(g), 2);  // the title went on without an answer
  games.answer(false);
  EXPECT_EQ(engine::DevLog::instance().count(" - Social:SingIn= False"), 1u);
  g.frames(2);
  EXPECT_EQ(screen(g), 2);
}

TEST(TitleSignIn, TheDesktopAnswersNoAtOnce) {
  GameOptions o;
  o.startScreen = 1;
  Game g(o);
  ASSERT_TRUE(g.boot());
  g.frames(1);
  EXPECT_EQ(engine::DevLog::instance().count(" - Social:SingIn= False"), 1u);
  EXPECT_TRUE(engine::DevLog::instance().contains("games service: none on the desktop"));
}

TEST_F(Title, ThePartnerButtonOpensItsStorePage) {
  open();
  ASSERT_TRUE(g.tap("PartnerBtn"));
  g.frames(1);
  ASSERT_EQ(g.device->openedUrls.size(), 1u);
  EXPECT_EQ(g.device->openedUrls[0], "https://play.google.com/store/apps/details?id=com.littlecell.pocketpals");
  // The button sits over the touch area, which stays untouched.
  EXPECT_FALSE(title()->btn1Chk);
}

TEST(TitleLink, TheIdentifierCannotChangeTheLink) {
  EXPECT_EQ(TitleTrance::StoreLink("com.example.app_2"), "https://play.google.com/store/apps/details?id=com.example.app_2");
  EXPECT_EQ(TitleTrance::StoreLink("a&b=c d/e?"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%2Fe%3F");
  EXPECT_EQ(TitleTrance::StoreLink(""), "");
}

TEST_F(Title, BackOpensTheQuitDialogWhichTakesTheTouches) {
  open();
  g.engine().queueBack();
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 999);
  EXPECT_TRUE(g.shown("QuitPop"));
  ASSERT_TRUE(g.tap("TitleBg"));  // lands on the dialog's dim layer
  g.seconds(1.2);
  EXPECT_EQ(screen(g), 1);
  EXPECT_FALSE(title()->btn1Chk);
  ASSERT_TRUE(g.tap("QuitNoBtn"));
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 0);
  ASSERT_TRUE(g.tap("TitleBg"));
  g.seconds(1.1);
  EXPECT_EQ(screen(g), 2);
}

// ---------------------------------------------------------------- prologue

TEST(Prologue, PanelsAtOneThreeFiveSevenAndTheNextScreenAtNine) {
  struct Part {
    int screen, next;
  } parts[] = {{2, 3}, {3, 4}};
  for (auto& p : parts) {
    SCOPED_TRACE("screen " + std::to_string(p.screen));
    // The logic steps 60 times a second: a time t after the start is reached 60t steps after
    // the start step (each step a hair over 1/60 s, so never one step late).
    GameOptions o;
    o.startScreen = p.screen;
    Game g(o);
    ASSERT_TRUE(g.boot());  // the screen loads at the end of the boot
    g.frames(1);            // and starts here
    const char* panels[4] = {"Panel1", "Panel2", "Panel3", "Panel4"};
    for (auto* n : panels) EXPECT_FALSE(g.shown(n)) << n;
    int at = 0;  // frames since the start
    for (int i = 0; i < 4; ++i) {
      const int due = 60 * (1 + 2 * i);
      g.frames(due - 1 - at);
      EXPECT_FALSE(g.shown(panels[i])) << panels[i] << " just before its time";
      g.frames(1);
      at = due;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(g.shown(panels[k]), k <= i) << panels[k] << " after " << panels[i];
    }
    g.frames(60 * 9 - 1 - at);
    EXPECT_EQ(screen(g), p.screen);
    g.frames(1);
    EXPECT_EQ(screen(g), p.next);
  }
}

TEST(Prologue, SkipGoesOnAtOnceAndDropsThePendingPanels) {
  for (int part : {2, 3}) {
    GameOptions o;
    o.startScreen = part;
    Game g(o);
    ASSERT_TRUE(g.boot());
    g.seconds(1.5);
    ASSERT_TRUE(g.shown("Panel1"));
    ASSERT_TRUE(g.tap("SkipBtn"));
    g.frames(1);
    EXPECT_EQ(screen(g), part + 1);
    g.seconds(8);
    EXPECT_EQ(screen(g), part + 1) << "a pending call of the prologue moved on again";
  }
}

// ---------------------------------------------------------------- the whole way

TEST(Opening, AFirstRunGoesThroughTitleAndPrologueToANewGame) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  ASSERT_TRUE(g.boot());
  ASSERT_TRUE(g.until([&] { return screen(g) == 1; }, 60 * 3));
  ASSERT_TRUE(g.tap("TitleBg"));
  ASSERT_TRUE(g.until([&] { return screen(g) == 2; }, 60 * 2));
  ASSERT_TRUE(g.until([&] { return screen(g) == 3; }, 60 * 10));
  ASSERT_TRUE(g.until([&] { return screen(g) == 4; }, 60 * 10));
  g.frames(2);
  EXPECT_TRUE(GM::firstChk);
  EXPECT_EQ(GM::data_Day, 49);
  EXPECT_EQ(GM::data_Life, 100);
}

TEST(Opening, AGameInProgressGoesFromTheTitleStraightToPlay) {
  GameOptions o;
  o.startScreen = 0;
  Game g(o);
  ASSERT_TRUE(g.boot());
  // What the game record restores for a game in progress.
  GM::firstChk = true;
  GM::data_Day = 30;
  GM::data_Life = 35;
  ASSERT_TRUE(g.until([&] { return screen(g) == 1; }, 60 * 3));
  ASSERT_TRUE(g.tap("TitleBg"));
  ASSERT_TRUE(g.until([&] { return screen(g) != 1; }, 60 * 2));
  EXPECT_EQ(screen(g), 4);
  g.frames(2);
  EXPECT_EQ(GM::data_Day, 30);
  EXPECT_EQ(GM::data_Life, 35);
}

}  // namespace
