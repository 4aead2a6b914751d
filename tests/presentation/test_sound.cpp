// Music and effects: which clip each request plays on the audio service, the order when several
// come at once, the player's sound setting, and music that outlives screen loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/SoundMgr.h"
#include "support/harness.h"

using testing_support::Game;
using Kind = engine::AudioService::Request::Kind;

namespace {

// Each test here raises static request flags, steps frames, and compares what the audio service
// recorded. The game starts on the play screen, whose own start-up requests are out of the way
// before a test begins.
struct Sound : ::testing::Test {
  Game g;
  engine::AudioService* audio = nullptr;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
    audio = g.engine().services().audio;
    ASSERT_NE(audio, nullptr);
    // Boot has already asked for the home music. Clearing the log drops that record but not the
    // playing clip, so `musicClip()` still answers "bgm_home" at the start of a test.
    audio->clearRequests();
  }
  // What was asked since the last call, as "music:clip", "stop" and "effect:clip".
  std::vector<std::string> asked() {
    // Reading drains the log: the texts are built first, then the requests are cleared, so a
    // second call with no frame between gives an empty list. Log order is kept, which lets the
    // comparisons check order too.
    std::vector<std::string> out;
    for (auto& r : audio->requests())
      out.push_back(r.kind == Kind::Music ? "music:" + r.clip : r.kind == Kind::Effect ? "effect:" + r.clip : "stop");
    audio->clearRequests();
    return out;
  }
  using Strings = std::vector<std::string>;
};

TEST_F(Sound, TheMusicPlayerComesFromTheIntroAndThePlayScreenStartsTheHomeMusic) {
  // Requested by the play screen as it started (during boot).
  EXPECT_EQ(audio->musicClip(), "bgm_home");
  auto* mgr = g.engine().find<SoundMgr>();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->object()->engine(), &g.engine());
  // Being under the persistent root, not the screen root, is what lets the player outlive a screen
  // load.
  EXPECT_NE(g.engine().persistentRoot()->find(mgr->object()->name()), nullptr);
}

TEST_F(Sound, EachMusicRequestPlaysItsClipLoopingFromTheBeginning) {
  struct Case {
    bool* flag;
    const char* clip;
  } cases[] = {{&SoundMgr::enterBgmOn, "bgm_home"},       {&SoundMgr::titleBgmOn, "bgm_title"},
               {&SoundMgr::outerBgmOn, "bgm_outdoor"},    {&SoundMgr::endBgmOn, "bgm_ending"},
               {&SoundMgr::charmBgmOn, "bgm_mini_art"},   {&SoundMgr::int_gamsuBgmOn, "bgm_mini_puzzle"},
               {&SoundMgr::powerBgmOn, "bgm_mini_power"}, {&SoundMgr::eventBgmOn, "bgm_event"}};
  for (auto& c : cases) {
    *c.flag = true;
    // One frame must both play the clip and lower the flag. A flag left up would ask again on the
    // next frame and restart the music.
    g.frames(1);
    EXPECT_FALSE(*c.flag) << c.clip;
    EXPECT_EQ(asked(), Strings{std::string("music:") + c.clip});
    EXPECT_EQ(audio->musicClip(), c.clip);
  }
  // The clip that already plays starts again.
  SoundMgr::eventBgmOn = true;
  g.frames(1);
  EXPECT_EQ(asked(), Strings{"music:bgm_event"});
  EXPECT_TRUE(audio->requests().empty());
}

TEST_F(Sound, InGameMusicFollowsWhereTheCreatureIsWhenItIsActedOn) {
  for (bool home : {true, false}) {
    // This request names no place; the player reads `inhouseChk` when it handles the flag, so the
    // value must be set before the frame runs.
    ActionMgr::inhouseChk = home;
    SoundMgr::ingameBgmOn = true;
    g.frames(1);
    EXPECT_EQ(asked(), Strings{home ? "music:bgm_home" : "music:bgm_outdoor"});
  }
}

TEST_F(Sound, SeveralMusicRequestsInOneFrameStartInTurnAndTheLastInTheOrderPlays) {
  // The flags go up in roughly the reverse of the expected order. Being plain bools, they can't
  // tell which was raised first, so the sequence comes from the player's fixed order: title,
  // in-game, power, event.
  SoundMgr::eventBgmOn = true;
  SoundMgr::powerBgmOn = true;
  SoundMgr::ingameBgmOn = true;
  SoundMgr::titleBgmOn = true;
  ActionMgr::inhouseChk = false;
  g.frames(1);
  EXPECT_EQ(asked(), (Strings{"music:bgm_title", "music:bgm_outdoor", "music:bgm_mini_power", "music:bgm_event"}));
  EXPECT_EQ(audio->musicClip(), "bgm_event");
}

TEST_F(Sound, EachEffectRequestPlaysItsClipOnceAndAllStartInTheSameFrame) {
  struct Case {
    bool* flag;
    const char* clip;
  } cases[] = {{&EftSoundMgr::badSound, "eft_bad"},     {&EftSoundMgr::blockbreakSound, "eft_blockbreak"},
               {&EftSoundMgr::clickSound, "eft_click"}, {&EftSoundMgr::goodSound, "eft_good"},
               {&EftSoundMgr::ropeSound, "eft_rope"},   {&EftSoundMgr::alramSound, "eft_alarm"},
               {&EftSoundMgr::swingSound, "eft_swing"}, {&EftSoundMgr::resultSound, "eft_result"},
               {&EftSoundMgr::getSound, "eft_get"},     {&EftSoundMgr::countSound, "eft_count"}};
  // Filled in table order and compared as a sequence, so the table must list the effects in the
  // order they are played, from "eft_bad" to "eft_count".
  Strings all;
  for (auto& c : cases) {
    *c.flag = true;
    *c.flag = true;  // twice before the next frame: once
    all.push_back(std::string("effect:") + c.clip);
  }
  g.frames(1);
  EXPECT_EQ(asked(), all);
  for (auto& c : cases) EXPECT_FALSE(*c.flag) << c.clip;
  g.frames(1);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(audio->musicClip(), "bgm_home") << "effects leave the music alone";
}

TEST_F(Sound, WithSoundOffRequestsWaitAndTheSwitchBackDropsThemForTheMusicOfThePlace) {
  // Both rounds share one game: the first ends with the sound on again, which the second needs for
  // its "stop". The outdoor round comes last, and the check after the loop relies on the creature
  // still being outdoors.
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "at home" : "outdoors");
    // This name is the operation that turns sound off. The object tapped for the same purpose in
    // the play-through below is called SoundOnBtn, so operation and object names can't be swapped.
    ASSERT_TRUE(g.call("GamePlayMgr.SoundOffBtn"));
    g.frames(1);
    EXPECT_EQ(asked(), Strings{"stop"}) << "the stop is acted on although sound is now off";
    EXPECT_FALSE(GM::soundOnChk);
    EXPECT_EQ(audio->musicClip(), "");

    SoundMgr::outerBgmOn = true;
    SoundMgr::eventBgmOn = true;
    SoundMgr::powerBgmOn = true;
    EftSoundMgr::countSound = true;
    EftSoundMgr::alramSound = true;
    EftSoundMgr::getSound = true;
    EftSoundMgr::clickSound = true;
    g.frames(3);
    EXPECT_TRUE(asked().empty());
    EXPECT_TRUE(SoundMgr::outerBgmOn && SoundMgr::eventBgmOn && EftSoundMgr::countSound);

    // The switch drops what piled up: the music of where the creature is, and its own click.
    ActionMgr::inhouseChk = home;
    ASSERT_TRUE(g.call("GamePlayMgr.SoundOnBtn"));
    g.frames(1);
    EXPECT_EQ(asked(), (Strings{home ? "music:bgm_home" : "music:bgm_outdoor", "effect:eft_click"}));
    EXPECT_EQ(audio->musicClip(), home ? "bgm_home" : "bgm_outdoor");
    // Two more frames show that the dropped requests don't turn up late.
    g.frames(2);
    EXPECT_TRUE(asked().empty());
  }
  // With sound already on the button drops nothing asked for meanwhile.
  EftSoundMgr::countSound = true;
  ASSERT_TRUE(g.call("GamePlayMgr.SoundOnBtn"));
  g.frames(1);
  // The place's music starts again even though sound was on. The click precedes the count although
  // the count was raised first, as effects follow their own fixed order.
  EXPECT_EQ(asked(), (Strings{"music:bgm_outdoor", "effect:eft_click", "effect:eft_count"}));
}

// The review's case: a week played with the sound off, with a phone call in it, and the sound
// switched on back home plays the home music and the click, not the chat's music, the ringtone
// and the reward jingle of the week.
TEST(SoundInPlay, SwitchedOnAtHomeAfterASilentWeekWithACallPlaysTheHomeMusicOnly) {
  bool called = false;
  // Whether a call comes depends on the seed, so up to 40 fresh games are tried. The first one
  // with a call is checked to the end and stops the loop; the others are left at the `continue`.
  for (uint64_t seed = 1; seed <= 40 && !called; ++seed) {
    testing_support::GameOptions o;
    o.seed = seed;
    Game g(o);
    ASSERT_TRUE(g.boot());
    g.frames(2);
    ASSERT_TRUE(g.tap("OptionBtn"));
    g.frames(1);
    ASSERT_TRUE(g.tap("SoundOnBtn"));  // shows "on": the tap turns the sound off
    g.frames(1);
    ASSERT_TRUE(g.tap("OptionClose"));
    g.frames(1);
    ASSERT_FALSE(GM::soundOnChk);
    ASSERT_TRUE(g.tap("OuterBtn"));
    // A change of place follows about 1 s after its request; 1.1 s is 66 frames, a little beyond
    // it.
    g.seconds(1.1);
    ASSERT_TRUE(g.tap("GymBtn"));
    // The call is noted inside the condition because `until` tests it before every step and
    // answers phone events itself, so the panel may be gone once the day ends. The limit is 5400
    // frames, 90 s of play.
    ASSERT_TRUE(g.until([&] {
      called = called || g.shown("TalkPan");
      return g.shown("DayEndBtn");
    }, 60 * 90));
    if (!called) continue;
    ASSERT_TRUE(g.tap("DayEndBtn"));
    g.seconds(1.5);
    ASSERT_TRUE(ActionMgr::inhouseChk);
    ASSERT_TRUE(SoundMgr::eventBgmOn || SoundMgr::outerBgmOn) << "the week's music waits";
    ASSERT_TRUE(EftSoundMgr::alramSound && EftSoundMgr::getSound) << "the call's effects wait";

    engine::AudioService* audio = g.engine().services().audio;
    // Without this the log would still hold the requests made at boot and the "stop" from turning
    // the sound off.
    audio->clearRequests();
    ASSERT_TRUE(g.tap("OptionBtn"));
    g.frames(1);
    ASSERT_TRUE(g.tap("SoundOffBtn"));  // shows "off": the tap turns the sound on
    g.frames(2);
    std::vector<std::string> asked;
    for (auto& r : audio->requests())
      asked.push_back(r.kind == Kind::Music ? "music:" + r.clip : r.kind == Kind::Effect ? "effect:" + r.clip : "stop");
    EXPECT_EQ(asked, (std::vector<std::string>{"music:bgm_home", "effect:eft_click"}));
    EXPECT_EQ(audio->musicClip(), "bgm_home");
  }
  // Keeps the test from passing when no seed reached the checks inside the loop.
  EXPECT_TRUE(called) << "no seed brought a call in the first week";
}

TEST_F(Sound, MusicPlaysOnAcrossScreenLoadsAndAnEffectRaisedJustBeforeOneIsPlayedByTheNext) {
  // No frame runs between the flag and the load, so the old screen never handles it. The flag is
  // static and survives the change, unlike a pending fade, which the next screen drops.
  EftSoundMgr::clickSound = true;
  ASSERT_TRUE(g.engine().loadScreenNow(6));
  g.frames(2);
  EXPECT_EQ(asked(), Strings{"effect:eft_click"});
  EXPECT_EQ(audio->musicClip(), "bgm_home");
  // The intro loaded again brings no second music player.
  ASSERT_TRUE(g.engine().loadScreenNow(0));
  g.frames(1);
  size_t players = 0;
  // A lookup by type gives a single result and could hide a duplicate, so both trees are walked in
  // full. Objects already marked destroyed don't count.
  std::function<void(engine::Object*)> count = [&](engine::Object* o) {
    for (auto& c : o->components())
      if (dynamic_cast<SoundMgr*>(c.get()) && !o->destroyed()) ++players;
    for (auto& ch : o->children()) count(ch.get());
  };
  count(g.engine().persistentRoot());
  count(g.engine().screenRoot());
  EXPECT_EQ(players, 1u);
  EXPECT_EQ(audio->musicClip(), "bgm_home");
}

TEST(SoundClips, EveryClipTheGameNamesIsInTheAppPackage) {
  // No game is run: default-built players supply their clip names, and the audio service only
  // looks them up in the package's folder. An empty path means the clip wasn't found.
  engine::HeadlessAudio files(std::string(GAME_ASSETS_DIR) + "/audio");
  SoundMgr music;
  EftSoundMgr effects;
  for (const std::string* clip :
       {&music._titleBgm, &music._enterBgm, &music._outerBgm, &music._endBgm, &music._charmMiniBgm,
        &music._int_gamsuMiniBgm, &music._powerMiniBgm, &music._eventBgm, &effects._badEft,
        &effects._blockbreskEft, &effects._clickEft, &effects._goodEft, &effects._ropeEft, &effects._alramEft,
        &effects._swingEft, &effects._resultEft, &effects._getEft, &effects._countEft})
    EXPECT_FALSE(files.clipPath(*clip).empty()) << *clip;
  // This clip is not among the players' fields listed above, so it is checked by its literal name.
  EXPECT_FALSE(files.clipPath("intro_cat").empty());
}

}  // namespace
