// The command line: getopt_long over the one table of options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/app/startup.h"

namespace {

// Builds the argument array as main() receives it and returns what parseOptions returns, with the
// results in o and the reason in error. args is a copy, so the caller's list is unchanged when the
// program name goes in front.
bool parse(std::vector<std::string> args, engine::RunOptions& o, std::string& error) {
  args.insert(args.begin(), "littlecell");
  std::vector<char*> argv;
  // The pointers go into the strings of args, so they are taken after the insert, which may move
  // those strings.
  for (auto& a : args) argv.push_back(a.data());
  // The closing null ends the array as argv[argc] does; the count passed on comes from
  // args.size(), which includes the program name but not the null.
  argv.push_back(nullptr);
  return engine::parseOptions(static_cast<int>(args.size()), argv.data(), o, error);
}

TEST(Options, BothSpellingsOfAValueAndTheShortHelpParseAlikeTimeAfterTime) {
  for (int round = 0; round < 2; ++round) {  // getopt's state starts afresh on every parse
    engine::RunOptions a, b;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--seed=9", "--data-dir=/tmp/x y", "--start-screen", "4", "-h"}, a, error))
        << error;
    ASSERT_TRUE(parse({"--headless", "--seed", "9", "--data-dir", "/tmp/x y", "--start-screen=4", "--help"}, b, error))
        << error;
    for (const engine::RunOptions* o : {&a, &b}) {
      EXPECT_TRUE(o->headless);
      EXPECT_EQ(o->seed, 9u);
      EXPECT_EQ(o->dataDir, "/tmp/x y");
      EXPECT_EQ(o->startScreen, 4);
      EXPECT_TRUE(o->help);
      EXPECT_FALSE(o->version);
    }
  }
}

TEST(Options, WhatItDoesNotUnderstandIsRefusedWithAReason) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-q"}, "unknown option -q"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames=-1"}, "--frames needs a whole number"},
      {{"--start-screen=7"}, "--start-screen needs a screen number from 0 to 6"},
      {{"--seed", "x"}, "--seed needs a whole number"},
      {{"--fps=0"}, "--fps needs a number from 1 to 1000"},
      {{"--dump-state=yes"}, "--dump-state takes no value"},
      {{"--headless", "stray"}, "unexpected argument stray"},
  };
  // The reason needs only to occur somewhere in the error, so the message may say more around it.
  // args[0] names the case in a failure, so every case needs at least one argument.
  for (const auto& [args, reason] : cases) {
    engine::RunOptions o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error)) << args[0];
    EXPECT_NE(error.find(reason), std::string::npos) << args[0] << ": " << error;
  }
}

TEST(Options, TheUsageListsEveryOptionAndTheVersionIsTheBuilds) {
  const std::string usage = engine::usageText();
  for (const char* name : {"--headless", "--frames N", "--fps F", "--seed N", "--data-dir DIR", "--assets DIR",
                           "--system-language NAME", "--start-screen K", "--screenshot FILE", "--script FILE",
                           "--dump-state", "--log FILE", "-h, --help", "--version"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  EXPECT_EQ(engine::versionText(), "littlecell 1.0.7");
}

}  // namespace

// The player's data folder follows XDG_DATA_HOME only when it is an absolute path; empty or
// relative counts as unset (it put the saves in /LittleCell).
TEST(DataFolder, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
  const char* home = std::getenv("HOME");
  const std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  // saved is empty both for an unset variable and for one set to nothing; had tells the two apart,
  // so the end of the test knows whether to set it or unset it.
  const bool had = std::getenv("XDG_DATA_HOME") != nullptr;
  // A fixed HOME makes the expected fallback path the same for every user who runs the test.
  setenv("HOME", "/tmp/littlecell-home-test", 1);
  for (const char* value : {"", "relative/dir"}) {
    setenv("XDG_DATA_HOME", value, 1);
    EXPECT_EQ(engine::userDataDir(), "/tmp/littlecell-home-test/.local/share/LittleCell/LittleCell/") << '"' << value << '"';
  }
  setenv("XDG_DATA_HOME", "/tmp/littlecell-xdg-test", 1);
  // An absolute value takes the place of HOME/.local/share, so that part is absent from the path.
  EXPECT_EQ(engine::userDataDir(), "/tmp/littlecell-xdg-test/LittleCell/LittleCell/");
  std::filesystem::remove_all("/tmp/littlecell-home-test");
  std::filesystem::remove_all("/tmp/littlecell-xdg-test");
  // The environment belongs to the whole process, so later tests would otherwise see the folders
  // of this one.
  if (home) setenv("HOME", home, 1);
  if (had) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}
