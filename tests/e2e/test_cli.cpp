// The game's command line, run as a player or a checker would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/version.h"
#include "support/cli.h"

namespace {

using testing_support::hasLine;

// Runs the game with `args` (and `env` before it, as `env` arguments), stdout and stderr together.
testing_support::CliResult run(const std::string& args, const std::string& env = {}) {
  return testing_support::runGame(args, env);
}
// The result is a path that callers paste unquoted after --script, so a name containing a space
// would split into two arguments.
std::string writeScript(const std::string& name, const std::string& text) { return testing_support::writeTemp(name, text); }
bool has(const std::string& out, const std::string& line) { return hasLine(out, line); }

TEST(Cli, DumpStateOfANewGame) {
  // A system language the game has no number of its own for ends up as languageNum 2; the Korean
  // run further down gives 1, which shows that the option is really read.
  auto r = run("--headless --start-screen 4 --frames 30 --dump-state --system-language Klingon");
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* l : {"GM.data_Day=49", "GM.data_Life=100", "GM.generation=1", "GM.verInfo=Ver 1.0.7",
                        "GM.languageNum=2", "GamePlayMgr.ActionStat=0", "GM.firstChk=true"})
    EXPECT_TRUE(has(r.out, l)) << l << "\n" << r.out;
  r = run("--headless --start-screen 4 --frames 30 --dump-state --system-language Korean");
  EXPECT_TRUE(has(r.out, "GM.languageNum=1"));
}

TEST(Cli, BackKeyFromAScriptOpensTheQuitDialogOnce) {
  // The second back press comes half a second after the first, with the dialog already up. It must
  // neither close the dialog nor stack another, so the dump still shows menuChk 999 and popOpen
  // true.
  auto s = writeScript("back.txt", "# open the quit dialog, then press back again\n0.5 key back\n1.0 key back\n");
  auto r = run("--headless --start-screen 4 --dump-state --script " + s);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "GM.menuChk=999"));
  EXPECT_TRUE(has(r.out, "GM.popOpen=true"));
  // Here the dialog opens at 0.5 s and its No button is tapped at 0.8 s, which has to put both
  // values back.
  s = writeScript("backno.txt", "0.5 key back\n0.8 tap QuitNoBtn\n");
  r = run("--headless --start-screen 4 --dump-state --script " + s);
  EXPECT_TRUE(has(r.out, "GM.menuChk=0"));
  EXPECT_TRUE(has(r.out, "GM.popOpen=false"));
}

TEST(Cli, BadOptionsAndBadScriptsExitWith2AndSayWhy) {
  struct Case {
    std::string args, mustSay;
  } cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"-x", "unknown option -x"},
      {"--headless=yes", "--headless takes no value"},
      {"--headless stray", "unexpected argument stray"},
      {"--headless --script /nonexistent/s.txt", "cannot read the script /nonexistent/s.txt"},
      {"--headless --log /nonexistent/dir/game.log", "cannot write the log file /nonexistent/dir/game.log"},
      {"--frames", "--frames needs a value"},
      {"--fps zero", "--fps needs a number"},
      {"--headless --script " + writeScript("s1.txt", "0 call Nobody.Works\n"), "line 1: unknown class Nobody"},
      {"--headless --script " + writeScript("s2.txt", "# c\n0 call GM.Fly\n"), "line 2: class GM has no operation Fly"},
      {"--headless --start-screen 4 --script " + writeScript("s3.txt", "0.1 tap NoSuchThing\n"),
       "line 1: no object named NoSuchThing"},
      {"--headless --script " + writeScript("s4.txt", "soon key back\n"), "line 1: expected a time"},
  };
  for (auto& c : cases) {
    auto r = run(c.args);
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.mustSay), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(Cli, AStartScreenThatCannotLoadIsAnError) {
  // An app package whose screen 4 names a layout that is not there.
  const std::string dir = ::testing::TempDir() + "broken_assets";
  // A folder left by an earlier run would make the symlink and copy calls below throw, because
  // their targets would already exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/screens");
  // Everything but "screens" is linked to the real assets, so the missing layout is the one
  // difference under test. "screens" has to be a real folder: through a link, the screens.xml
  // written below would land in the real assets.
  for (auto& e : std::filesystem::directory_iterator(GAME_ASSETS_DIR))
    if (e.path().filename() != "screens") std::filesystem::create_symlink(e.path(), dir + "/" + e.path().filename().string());
  std::filesystem::copy_file(std::string(GAME_ASSETS_DIR) + "/screens/intro.xml", dir + "/screens/intro.xml");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game reads it.
  std::ofstream(dir + "/screens/screens.xml")
      << "<screens><screen index=\"0\" file=\"intro.xml\"/><screen index=\"4\" file=\"gone.xml\"/></screens>";
  auto r = run("--headless --start-screen 4 --frames 5 --assets " + dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("cannot start on screen 4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("gone.xml"), std::string::npos) << r.out;
}

TEST(Cli, HeadlessScreenshotWritesAPng) {
  const std::string png = ::testing::TempDir() + "play.png";
  // Without this, a picture from an earlier run could pass for the one this run should write.
  std::remove(png.c_str());
  auto r = run("--headless --start-screen 4 --frames 5 --screenshot " + png);
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream in(png, std::ios::binary);
  // 26 bytes reach just past the PNG colour type: 8 of signature, 4 of chunk length, 4 of "IHDR",
  // 4 each of width and height, then bit depth at index 24 and colour type at index 25. Zeroed, so
  // a missing or short file fails the checks below instead of comparing stray memory.
  char head[26] = {};
  in.read(head, sizeof head);
  // Byte 0 of the signature is not a letter (0x89), so the readable part starts at index 1.
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  // An opaque picture, as the window shows it: colour type 2 (RGB, no alpha channel), even
  // under the translucent panels of the play screen.
  EXPECT_EQ(head[25], 2);
}

}  // namespace

TEST(Cli, TheSameScriptPlaysTheSameGameAtEveryDisplayRate) {
  // The logic steps at 60 Hz whatever the display draws at: a scripted generation ends in the
  // same state at 30, 60, 120 and 144 frames a second.
  std::string at60;
  // 60 has to stay first: its output is the reference, and at60 is empty until that run is done.
  for (int fps : {60, 30, 120, 144}) {
    SCOPED_TRACE("fps " + std::to_string(fps));
    auto r = run("--headless --seed 7 --dump-state --fps " + std::to_string(fps) + " --script " GAME_SCRIPTS_DIR
                 "/gen-mixed.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    // Proves the script got through the whole generation; otherwise runs that all stalled at the
    // same point would compare equal and pass.
    ASSERT_TRUE(has(r.out, "GM.generation=2"));
    if (fps == 60) at60 = r.out;
    else EXPECT_EQ(r.out, at60);
  }
}

namespace {

TEST(Cli, HelpAndVersionPrintAndExit0) {
  auto r = run("--help");
  EXPECT_EQ(r.code, 0);
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // "starts with" test.
  EXPECT_EQ(r.out.rfind("usage: littlecell", 0), 0u) << r.out;
  r = run("-h");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--data-dir DIR"), std::string::npos);
  r = run("--version");
  EXPECT_EQ(r.code, 0);
  // Compares the whole output, so an extra line on stdout or stderr fails too. The version is
  // spelled out here and in the first test, and both must change with it.
  EXPECT_EQ(r.out, "littlecell 1.0.7\n");
}

TEST(Cli, EveryOptionOfTheHelpIsInTheManPage) {
  std::ifstream in(PACKAGING_DIR "/littlecell.6.in");
  std::stringstream man;
  // If the man page cannot be opened, nothing is copied, the text stays empty and each option
  // found below fails.
  man << in.rdbuf();
  const std::string help = run("--help").out;
  size_t at = 0;
  int seen = 0;
  // Takes each "--" in the help text and reads up to the next space or newline: "--data-dir DIR"
  // gives the name "data-dir", which is looked up as "\-\-data\-dir". If no space or newline
  // follows, at becomes npos and the next search ends the loop.
  while ((at = help.find("--", at)) != std::string::npos) {
    const size_t end = help.find_first_of(" \n", at);
    const std::string name = help.substr(at + 2, end - at - 2);
    at = end;
    // The man page spells "-" as "\-".
    std::string roff = "\\-\\-";
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(man.str().find(roff), std::string::npos) << "the man page has no --" << name;
    ++seen;
  }
  // Guards against passing with nothing checked, as an empty help text would. An option mentioned
  // twice counts twice.
  EXPECT_GE(seen, 10);
}

// Script runs that once ended as if all went well: each now says what went wrong (exit code 2),
// or, where nothing failed, leaves a log line.
TEST(Cli, ScriptRunsThatWentWrongSaySo) {
  const std::string folder = testing_support::tempPath("a-folder");
  std::filesystem::create_directories(folder);
  const std::string shot = testing_support::tempPath("failed.png");
  // The fails.txt row must create this picture itself; the check after the loop reads it.
  std::remove(shot.c_str());
  // Unlike the earlier table, rows carry their own exit code, since two of them expect 0. In the
  // bom.txt row the literal is split after \xBF because a hex escape swallows all hex digits that
  // follow, and the "0" of "0.5" would join it.
  struct Case {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"--headless --script " + folder, 2, "cannot read the script " + folder + ": Is a directory"},
      // The picture of a failed run shows where it failed.
      {"--headless --start-screen 4 --screenshot " + shot + " --script " + writeScript("fails.txt", "until screen == 4\n+0.2 tap NoSuchThing\n"),
       2, "line 2: no object named NoSuchThing"},
      {"--headless --start-screen 4 --frames 30 --script " + writeScript("cut.txt", "until GM.data_Day == 21 within 60\n"), 2,
       "line 1: until GM.data_Day == 21 was still waiting when the run ended (GM.data_Day is 49)"},
      {"--headless --start-screen 4 --script " + writeScript("timeout.txt", "until shown EvtMsgPan within 0.5\n"), 2,
       "line 1: until shown EvtMsgPan did not hold within 0.5 s (EvtMsgPan is hidden)"},
      {"--headless --start-screen 4 --script " + writeScript("timeout2.txt", "until screen == 4\nuntil GM.data_Life > 500 within 0.5\n"), 2,
       "did not hold within 0.5 s (GM.data_Life is 100)"},
      {"--headless --start-screen 4 --dump-state --script " + writeScript("bom.txt", "\xEF\xBB\xBF" "0.5 key back\n"), 0,
       "GM.menuChk=999"},
      {"--headless --script " + writeScript("off.txt", "touch 800 100\n"), 2,
       "line 1: touch 800 100 is off the canvas (0 to 720, 0 to 1280)"},
      {"--headless --script " + writeScript("neg.txt", "on screen == 4 touch 10 -1\n"), 2, "line 1: touch 10 -1 is off the canvas"},
      {"--headless --script " + writeScript("forever.txt", "until screen == 4 within 1e300\n"), 2,
       "line 1: within takes at most 86400 seconds"},
      // Lines a frame limit did not let run: nothing failed, the log says what was left.
      {"--headless --start-screen 4 --frames 30 --log - --script " + writeScript("later.txt", "0.1 key back\n30 key back\n"), 0,
       "line 2 and those after it did not run: the run ended first"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  std::ifstream png(shot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "no screenshot of the failed run";
}

TEST(Cli, ValuesAfterAnEqualsSignAreTheSame) {
  auto a = run("--headless --start-screen=4 --frames=30 --seed=5 --dump-state");
  auto b = run("--headless --start-screen 4 --frames 30 --seed 5 --dump-state");
  // Two runs failing with the same message would also compare equal, so success is checked first.
  ASSERT_EQ(a.code, 0) << a.out;
  EXPECT_EQ(a.out, b.out);
}

TEST(Cli, AWindowWithoutADisplaySaysSoAndExits1) {
  // No display named, or one named where no X server answers (a display number nothing uses).
  for (const char* env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093"}) {
    // There is no --headless here, so the run needs a window. SDL_VIDEODRIVER is unset in both
    // environments, or a driver chosen by the caller's shell, such as dummy, could provide one
    // without a display.
    const auto r = run("--frames 30", env);
    EXPECT_EQ(r.code, 1) << env;
    EXPECT_NE(r.out.find("There is no display"), std::string::npos) << env << "\n" << r.out;
    EXPECT_NE(r.out.find("(DISPLAY or WAYLAND_DISPLAY set"), std::string::npos) << env << "\n" << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << env << "\n" << r.out;
  }
  const auto r = run("--frames 30", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093");
  EXPECT_NE(r.out.find("DISPLAY=:4093 cannot be reached"), std::string::npos) << r.out;
  // Naming that variable would mean that text from elsewhere was mixed into the output.
  EXPECT_EQ(r.out.find("XDG_RUNTIME_DIR"), std::string::npos) << "only the game's own message:\n" << r.out;
}

TEST(Cli, ADataFolderThatCannotBeMadeIsAnError) {
  // A regular file stands where the parent folder should be, so "saves" cannot be created beneath
  // it, whoever runs the test.
  const std::string file = writeScript("not_a_folder", "x");
  const auto r = run("--headless --frames 5 --data-dir " + file + "/saves");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("cannot make the data folder " + file + "/saves"), std::string::npos) << r.out;
}

TEST(Cli, TheLogGoesToTheDataFolderAndKeepsTheLastFiveRuns) {
  const std::string dir = ::testing::TempDir() + "log_runs";
  std::filesystem::remove_all(dir);
  // Seven runs are two more than are kept: the newest is littlecell.log and the four before it are
  // .1 to .4, so a .5 would be a sixth.
  for (int i = 0; i < 7; ++i) {
    const auto r = run("--headless --frames 5 --start-screen 4 --data-dir " + dir);
    ASSERT_EQ(r.code, 0) << r.out;
    // The output holds stderr as well, so with a data folder no log line may reach the terminal.
    EXPECT_EQ(r.out, "") << "a run prints nothing";
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/littlecell.log"));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::filesystem::exists(dir + "/littlecell.log." + std::to_string(i))) << i;
  EXPECT_FALSE(std::filesystem::exists(dir + "/littlecell.log.5"));
  // "--log -" sends the same lines to stderr instead.
  // It opens with what made it: the version, when and on what.
  std::ifstream in(dir + "/littlecell.log");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first.rfind(std::string("littlecell ") + engine::gameVersion() + " started ", 0), 0u) << first;
  EXPECT_NE(first.find(" UTC on Linux "), std::string::npos) << first;
  EXPECT_NE(first.find(", SDL 2."), std::string::npos) << first;
  // Searching for an empty string succeeds at once, so an empty second line would make the last
  // check of this test meaningless.
  ASSERT_FALSE(second.empty());
  const auto r = run("--headless --frames 5 --start-screen 4 --log -");
  EXPECT_EQ(r.out.rfind(std::string("littlecell ") + engine::gameVersion() + " started ", 0), 0u) << r.out;
  // The second line is the one compared between the two runs because the first holds the start
  // time, which differs.
  EXPECT_NE(r.out.find(second), std::string::npos) << r.out;
}

}  // namespace
