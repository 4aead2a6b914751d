// Interop with a real peer: Mono's BinaryFormatter writes and reads SaveInfo records. The C#
// side (mono/) is compiled on first use into a cache folder keyed by its sources and the
// library name; without Debian's mono-mcs and mono-runtime the tests are skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture_util.h"
#include "platform/prefs/json.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/save_lines.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Sends the same SaveInfo records through a C# tool run under Mono and checks the engine's encoder
// and decoder against it in both directions. SetUpTestSuite runs before the tests, finds or builds
// the tool and leaves its findings in static members. SetUp then turns those into a skip or a
// failure before a test body starts. The tests pass text to the tool through mono(), which hands
// it to run(), and a nonzero exit status comes back as nullopt.
const std::string kSourceRoot = std::string(TEST_FIXTURES_DIR) + "/../..";
const std::string kMonoDir = kSourceRoot + "/tests/platform/serialization/mono";

bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A setting that can't be read becomes an empty name, which SetUpTestSuite turns into a skip.
std::string libraryName() {
  std::string error;
  auto lib = json::readStringSetting(kSourceRoot + "/assets/settings.json", "serializerLibrary", &error);
  return lib ? *lib : "";
}

// Runs a shell command with `input` on stdin; its stdout, or nullopt when it failed.
std::optional<std::string> run(const std::string& command, const std::string& input = "") {
  // Input goes through a file because the popen pipe is used for reading the output. The process
  // id keeps parallel processes apart, but two overlapping calls within one process would share
  // the file.
  fs::path in = fs::temp_directory_path() / ("mono-in-" + std::to_string(::getpid()));
  std::ofstream(in, std::ios::binary) << input;
  // The redirection is appended last, so in a "cd ... && mcs ..." chain it applies to the final
  // command.
  FILE* p = ::popen((command + " < '" + in.string() + "'").c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // A popen that failed counts as -1. Output already collected is dropped unless the status is 0.
  int status = p ? ::pclose(p) : -1;
  fs::remove(in);
  if (status != 0) return std::nullopt;
  return out;
}

class MonoInterop : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!onPath("mcs") || !onPath("mono")) {
      skipReason_ = "Mono (mcs, mono) is not installed: scripts/setup.sh installs mono-mcs and mono-runtime";
      return;
    }
    library_ = libraryName();
    // "Name, Version=a.b.c.d, Culture=neutral, PublicKeyToken=null" is what an unsigned
    // assembly compiled by mcs carries.
    auto comma = library_.find(", Version=");
    auto tail = library_.find(", Culture=neutral, PublicKeyToken=null");
    // The tail must also end the string, so a name with anything after the null token is turned
    // down.
    if (library_.empty() || comma == std::string::npos || tail == std::string::npos ||
        tail + std::strlen(", Culture=neutral, PublicKeyToken=null") != library_.size()) {
      skipReason_ = "serializerLibrary in assets/settings.json is missing or not an unsigned neutral assembly name: " + library_;
      return;
    }
    std::string name = library_.substr(0, comma);
    std::string version = library_.substr(comma + 10, tail - comma - 10);

    std::string sources = fixtures::readFile(kMonoDir + "/SaveInfo.cs") + fixtures::readFile(kMonoDir + "/SaveTool.cs");
    // Editing either C# source or changing the library name changes the key, so an older build is
    // not picked up.
    size_t key = std::hash<std::string>{}(sources + library_);
    fs::path cache = fs::temp_directory_path() / ("littlecell-mono-" + std::to_string(key));
    tool_ = (cache / "SaveTool.exe").string();
    // The folder gets this name after both compilations succeed, so finding the executable means
    // the build is complete.
    if (fs::exists(tool_)) return;

    // Built in a folder of its own and renamed into place, so parallel test processes agree.
    fs::path work = cache.string() + ".tmp-" + std::to_string(::getpid());
    fs::create_directories(work);
    // The version is compiled into the library so that the assembly name Mono writes into its
    // records matches library_.
    std::ofstream(work / "AssemblyInfo.cs") << "[assembly: System.Reflection.AssemblyVersion(\"" << version << "\")]\n";
    std::string cd = "cd '" + work.string() + "' && ";
    // The library comes first because the tool is linked against it. Success is judged by the
    // optional holding a value, so a compiler that prints nothing still passes.
    bool ok = run(cd + "mcs -nologo -target:library -out:'" + name + ".dll' AssemblyInfo.cs '" + kMonoDir + "/SaveInfo.cs'") &&
              run(cd + "mcs -nologo -out:SaveTool.exe -r:'" + name + ".dll' '" + kMonoDir + "/SaveTool.cs'");
    if (!ok) {
      fs::remove_all(work);
      compileFailed_ = true;
      return;
    }
    std::error_code ec;
    fs::rename(work, cache, ec);
    if (ec) fs::remove_all(work);  // another process got there first
  }

  // A machine without Mono skips the tests, while C# sources that don't compile fail them.
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_FALSE(compileFailed_) << "the C# save tool did not compile";
  }

  static std::optional<std::string> mono(const std::string& mode, const std::string& input) {
    return run("mono '" + tool_ + "' " + mode, input);
  }

  // The four records cover ordinary values, a play time, the Int32 limits with the largest date,
  // and a record left at its defaults.
  static std::vector<SaveInfo> records() {
    SaveInfo game;
    game.save_soundOnChk = true;
    game.save_firstChk = true;
    game.save_languageNum = 14;
    game.save_MinigameChk = true;
    game.save_Gen = 2;
    game.save_Day = 30;
    game.save_Life = 19;
    game.save_Hungry = 131;
    game.save_Stress = 200;
    game.save_Dirty = 0;
    game.save_Power = 1000;
    game.save_Charm = 333;
    game.save_Int = 7;
    game.save_Gamsu = 999;
    SaveInfo time;
    // A tick is 100 ns, so the last seven digits are a fraction of .3456789 s. Rounding to
    // milliseconds on either side would show up as a difference.
    time.save_lastPlayTime = nrbf::dateTimeRaw(DateTime{638'000'000'123'456'789}, nrbf::DateTimeKind::Utc);
    time.save_freeLifeTimer = 179;
    SaveInfo extremes;
    extremes.save_languageNum = INT32_MIN;
    extremes.save_Gen = INT32_MAX;
    extremes.save_freeLifeTimer = -1;
    extremes.save_lastPlayTime = nrbf::dateTimeRaw(DateTime{DateTime::kMaxTicks}, nrbf::DateTimeKind::Utc);
    return {game, time, extremes, SaveInfo{}};
  }

  // MonoReadsWhatWeWrite compares the tool's decode output with this whole text, so the separator
  // newline after each record matters there as well as on input.
  static std::string recordLines() {
    std::string in;
    for (const auto& r : records()) in += saveInfoToLines(r, false) + "\n";
    return in;
  }

  static inline std::string skipReason_;
  static inline std::string library_;
  static inline std::string tool_;
  static inline bool compileFailed_ = false;
};

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(line);
  return out;
}

TEST_F(MonoInterop, OurBytesEqualMonos) {
  auto out = mono("encode", recordLines());
  ASSERT_TRUE(out);
  auto texts = splitLines(*out);
  auto recs = records();
  // The counts must agree before the loop, which indexes texts by record number.
  ASSERT_EQ(texts.size(), recs.size());
  for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(encodeSaveInfo(recs[i], library_), texts[i]) << "record " << i;
}

TEST_F(MonoInterop, WeReadWhatMonoWrites) {
  auto out = mono("encode", recordLines());
  ASSERT_TRUE(out);
  auto texts = splitLines(*out);
  auto recs = records();
  ASSERT_EQ(texts.size(), recs.size());
  for (size_t i = 0; i < recs.size(); ++i) {
    std::string error;
    auto s = decodeSaveInfo(texts[i], &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(*s, recs[i]) << "record " << i;
  }
}

TEST_F(MonoInterop, MonoReadsWhatWeWrite) {
  std::string in;
  for (const auto& r : records()) in += encodeSaveInfo(r, library_) + "\n";
  auto out = mono("decode", in);
  ASSERT_TRUE(out) << "Mono could not deserialize our records";
  EXPECT_EQ(*out, recordLines());
}

}  // namespace
