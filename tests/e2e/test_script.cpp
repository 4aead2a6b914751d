// The script language on the play screen: how lines are read, how objects are named (NAME#K,
// paths, the parent), when lines run, waits, rules, dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GM.h"
#include "endings/AlbumMgr.h"
#include "platform/app/object_ref.h"
#include "platform/app/script.h"
#include "platform/engine/engine.h"
#include "platform/ui/containers.h"
#include "support/cli.h"
#include "support/harness.h"

using engine::ObjectRef;
using engine::Script;
using engine::ScriptPlayer;
using testing_support::Game;

namespace {

TEST(ScriptParse, BadLinesSayWhichLineAndWhy) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"soon key back\n", "line 1: expected a time in seconds or a command, got \"soon\""},
      {"# c\n0 call GM.Fly\n", "line 2: class GM has no operation Fly"},
      {"1 tap\n", "line 1: tap needs an object name"},
      {"tap Card#0\n", "line 1: \"Card#0\": #K needs a whole number from 1"},
      {"tap A//B\n", "line 1: \"A//B\" is not an object name"},
      {"touch 10\n", "line 1: touch needs a number, got \"\""},
      {"until GM.data_Day\n", "line 1: expected == != < <= > or >= after GM.data_Day"},
      {"until GM.nothing == 1\n", "line 1: class GM has no field nothing"},
      {"until Nobody.x == 1\n", "line 1: unknown class Nobody"},
      {"until GM.data_Day == 3 within 0\n", "line 1: within needs a positive number"},
      {"until GM.data_Day == 3 for 2\n", "line 1: expected \"within <seconds>\""},
      {"on shown EvtMsgPan dance\n", "line 1: unknown command \"dance\""},
      {"2 key back\n1 key back\n", "line 2: times must not go back"},
      {"tap X\nseed 3\n", "line 2: seed is a setting: settings come before the first command"},
      {"start-screen 9\n", "line 1: start-screen needs a screen number from 0 to 6"},
      {"save GameData %zz\n", "line 1: save needs a key and a value"},
      {"0.5\n", "line 1: a time needs a command after it"},
      {"end now\n", "line 1: unexpected text after the command: \"now\""},
      {"press 800 10\n", "line 1: press 800 10 is off the canvas (0 to 720, 0 to 1280): a finger comes down on it"},
      {"move 10\n", "line 1: move needs a number, got \"\""},
      {"drag 10 10 20\n", "line 1: drag needs a number, got \"\""},
      {"drag -5 10 20 20\n", "line 1: drag -5 10 is off the canvas"},
      {"drag 10 10 20 20 -1\n", "line 1: drag needs a time of 0 s or more"},
      {"on shown AlbumPop drag 1 1 2 2\n", "line 1: unknown command \"drag\""},
  };
  for (auto& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
  }
}

TEST(ScriptParse, TimesSettingsAndEscapes) {
  Script s;
  std::string error;
  ASSERT_TRUE(s.parse("seed 12\nstart-screen 4\nsystem-language Korean\nsave Odd%20Key a%25b\n"
                      "1.5 tap FoodBtn  # feed it\n+0.25 touch 10.5 20\ntap Album/AlbumEntry#3/..\nclock 42\n3 end\n",
                      error))
      << error;
  EXPECT_EQ(s.settings.seed, 12u);
  EXPECT_EQ(s.settings.startScreen, 4);
  EXPECT_EQ(s.settings.systemLanguage, "Korean");
  // Words are split at spaces, so a key or value with a space carries it as %20, and a literal
  // percent sign as %25.
  EXPECT_EQ(s.settings.saves.at("Odd Key"), "a%b");
  EXPECT_EQ(s.settings.clockReadings, std::vector<int64_t>{42});
  // The four settings at the top make no lines; tap, touch, tap, clock and end make five. So clock
  // is accepted after the first command and counts as a line, while its reading also goes to the
  // settings.
  ASSERT_EQ(s.lines.size(), 5u);
  EXPECT_EQ(s.lines[0].timing, engine::ScriptLine::Timing::At);
  EXPECT_DOUBLE_EQ(s.lines[0].at, 1.5);
  // For a + time, the at field holds the offset from the line before, here 0.25, not a moment on
  // the clock.
  EXPECT_EQ(s.lines[1].timing, engine::ScriptLine::Timing::After);
  EXPECT_DOUBLE_EQ(s.lines[1].at, 0.25);
  EXPECT_FLOAT_EQ(s.lines[1].x, 10.5f);
  EXPECT_EQ(s.lines[2].object.text(), "Album/AlbumEntry#3/..");
  for (std::string v : {"", "plain", "two words", "100%", "#1", "tab\there\nline", "\x7f"}) {
    std::string back;
    ASSERT_TRUE(engine::unescapeWord(engine::escapeWord(v), back));
    EXPECT_EQ(back, v);
    // An escaped word must hold no blank or line break, or the parser would cut it in two.
    EXPECT_EQ(engine::escapeWord(v).find_first_of(" \t\n"), std::string::npos);
  }
}

struct Scripted : ::testing::Test {
  Game g;
  void SetUp() override {
    g.answerEvents = false;
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  // Plays a script until it is done, it fails or the step limit passes; the error, if any.
  std::string play(const std::string& text, int steps = 60 * 30) {
    Script s;
    std::string error;
    if (!s.parse(text, error)) return "parse: " + error;
    player = std::make_unique<ScriptPlayer>(std::move(s));
    // Each step is one frame, so the default limit of 60 * 30 is about 30 s of game time. A script
    // finishes either by running out of lines or by an end command, and both count as success.
    for (int i = 0; i < steps && !player->done() && !player->ended(); ++i) {
      // Due lines run before the frame, so the frame handles their input; the last line gets its
      // frame too before the loop stops.
      if (!player->runDue(g.engine(), error)) return error;
      g.frames(1);
    }
    return player->done() || player->ended() ? "" : "not done";
  }
  // Each play() replaces the player, so rules and waits of an earlier script do not carry over,
  // but the game and its clock go on.
  std::unique_ptr<ScriptPlayer> player;
};

TEST_F(Scripted, NamesFindTheKthShownCopyPathsAndParents) {
  ASSERT_EQ(play("tap AlbumBtn\nuntil GM.menuChk == 11 within 2\n"), "");
  // menuChk turns 11 before the list is certain to be built, so the collection restore and the
  // list get two more frames.
  g.frames(2);
  auto* album = g.find("AlbumManager")->getComponent<AlbumMgr>();
  ASSERT_GE(album->AlbumList.size(), 3u);
  auto find = [&](const std::string& text) {
    ObjectRef r;
    std::string error;
    EXPECT_TRUE(r.parse(text, error)) << error;
    return r.resolve(g.engine());
  };
  // A plain name finds the first of that name, shown or not; #K counts the shown copies.
  EXPECT_FALSE(find("AlbumTemplates/AlbumEntry")->activeInHierarchy());
  // #K counts from 1 and AlbumList from 0, so #1 is entry 0 and #3 is entry 2.
  EXPECT_EQ(find("AlbumEntry#1"), album->AlbumList[0]);
  EXPECT_EQ(find("AlbumEntry#3"), album->AlbumList[2]);
  // One past the last entry finds nothing, which also shows that the hidden template is left out
  // of the count.
  EXPECT_EQ(find("AlbumEntry#" + std::to_string(album->AlbumList.size() + 1)), nullptr);
  EXPECT_EQ(find("AlbumScroll/AlbumEntry#2"), album->AlbumList[1]);
  EXPECT_EQ(find("AlbumEntry#2/AlbumEntryName"), album->AlbumList[1]->find("AlbumEntryName"));
  EXPECT_EQ(find("AlbumEntry#2/AlbumEntryName/.."), album->AlbumList[1]);
  EXPECT_EQ(find("AlbumTemplates/AlbumEntry#1"), nullptr);  // nothing below a hidden object is shown
  // And back: every copy gets the name that finds it.
  for (engine::Object* o : album->AlbumList) EXPECT_EQ(find(engine::referenceTo(g.engine(), o)), o);
  EXPECT_EQ(engine::referenceTo(g.engine(), g.find("FoodBtn")), "FoodBtn");
  EXPECT_EQ(engine::referenceTo(g.engine(), g.find("AlbumTemplates")), "");  // hidden
}

TEST_F(Scripted, RelativeTimesCountFromWhenTheLineBeforeRan) {
  // The wait ends when the home action does; the next line runs half a second after that.
  const double start = g.engine().time();
  ASSERT_EQ(play("tap FoodBtn\nuntil GamePlayMgr.ActionStat == 0 within 10\n+0.5 key back\n", 60 * 12), "");
  EXPECT_EQ(GM::menuChk, 999);
  EXPECT_GT(g.engine().time() - start, 4.5);  // the action's 4 s, then half a second
}

TEST_F(Scripted, ADragTakesItsTimeAndTheNextLinesWaitForTheFingerToLift) {
  ASSERT_EQ(play("tap AlbumBtn\nuntil GM.menuChk == 11 within 2\n"), "");
  auto* list = g.find("AlbumScroll")->get<engine::ScrollViewWidget>();
  const double start = g.engine().time();
  // The script is done when the finger has lifted, half a second on.
  ASSERT_EQ(play("drag 360 1000 360 600 0.5\n"), "");
  EXPECT_NEAR(g.engine().time() - start, 0.5, 0.02);
  g.frames(30);
  EXPECT_GT(list->position(), 400 - engine::Engine::kTouchSlop);  // the finger's way, and a glide
  EXPECT_EQ(GM::menuChk, 11);                                     // nothing opened
  // press, move and release by hand: a hold that goes nowhere is a tap on the entry.
  list->ResetPosition();
  ASSERT_EQ(play("press 360 400\n+0.5 move 362 404\n"), "");
  g.frames(10);
  EXPECT_EQ(GM::menuChk, 11);  // nothing yet while the finger is down
  EXPECT_NE(g.engine().heldButton(), nullptr);
  ASSERT_EQ(play("release 362 404\n"), "");
  EXPECT_EQ(GM::menuChk, 17);
}

TEST_F(Scripted, AWaitThatRunsOutNamesItsLine) {
  EXPECT_EQ(play("# nothing happens\n\nuntil GM.data_Day < 49 within 1.5\n"),
            "line 3: until GM.data_Day < 49 did not hold within 1.5 s (GM.data_Day is 49)");
  EXPECT_NEAR(g.engine().time(), 1.5 + 2.0 / 60, 0.05);
  EXPECT_EQ(play("until GM.verInfo > 3\n"), "line 1: GM.verInfo is \"Ver 1.0.7\", not a number to compare");
  EXPECT_EQ(play("until GM.verInfo == Ver\n", 10), "not done");  // words compare as text
}

TEST_F(Scripted, ARuleActsEachTimeItsConditionComesTrue) {
  // Every opening of the quit dialog is answered "no" by the rule, once.
  ASSERT_EQ(play("on GM.menuChk == 999 tap QuitNoBtn\nkey back\n+0.5 key back\n+0.5 dump " +
                 testing_support::tempPath("rule-dump.txt") + "\n"),
            "");
  // The second back key opens the dialog again, so a rule that fired only the first time would
  // leave menuChk at 999.
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(GM::popOpen);
  std::ifstream in(testing_support::tempPath("rule-dump.txt"));
  std::stringstream ss;
  ss << in.rdbuf();
  // The line breaks on both sides force a whole-line match, so a value that merely begins with 0
  // would not pass.
  EXPECT_NE(ss.str().find("\nGM.menuChk=0\n"), std::string::npos);
  EXPECT_NE(ss.str().find("\nGM.data_Day=49\n"), std::string::npos);
}

TEST_F(Scripted, TapsOnMissingOrUncountedObjectsAreErrors) {
  EXPECT_EQ(play("tap NoSuchThing\n"), "line 1: no object named NoSuchThing");
  // The album is closed, so no copy of the entry is shown, although the hidden template bears that
  // name.
  EXPECT_EQ(play("\ntap AlbumEntry#1\n"), "line 2: no shown object AlbumEntry#1");
  EXPECT_EQ(play("dump /nonexistent-folder/x.txt\n"), "line 1: cannot write /nonexistent-folder/x.txt");
}

}  // namespace
