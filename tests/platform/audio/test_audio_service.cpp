// The audio service: what it records, clips by name from the audio folder, the SDL form on the
// dummy driver, the clip reader's loops and conversions, and a run that carries on silently when
// no device opens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/assets/late_files.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_reader.h"
#include "platform/app/startup.h"
#include "platform/services/devlog.h"

namespace {

using Kind = engine::AudioService::Request::Kind;
// Exercises the audio service at three levels: the headless form that records requests, the SDL
// form on a chosen driver, and the reader that decodes clips. The tests share the process-wide
// DevLog, so those that count lines clear it first. The SDL tests also share the SDL_AUDIODRIVER
// variable, and each sets it before opening a device because SDL reads it when audio starts.
const std::string kAudio = std::string(GAME_ASSETS_DIR) + "/audio";

TEST(HeadlessAudio, RecordsWhatWasAskedAndWhichMusicIsOn) {
  engine::HeadlessAudio a;
  a.playMusic("bgm_home", true);
  a.playEffect("eft_click");
  a.playEffect("eft_click");
  // Asking for the music already on is still recorded: two music requests, two effects and a stop
  // make the five counted below.
  a.playMusic("bgm_home", true);
  EXPECT_EQ(a.musicClip(), "bgm_home");
  a.stopMusic();
  EXPECT_EQ(a.musicClip(), "");
  ASSERT_EQ(a.requests().size(), 5u);
  EXPECT_EQ(a.requests()[0].kind, Kind::Music);
  EXPECT_TRUE(a.requests()[0].loop);
  EXPECT_EQ(a.requests()[2].clip, "eft_click");
  EXPECT_EQ(a.requests()[4].kind, Kind::StopMusic);
  EXPECT_EQ(a.effectsStarted(), 2u);
  EXPECT_FALSE(a.audible());
}

TEST(HeadlessAudio, TheHistoryKeepsOnlyTheNewestRequests) {
  engine::HeadlessAudio a;
  for (size_t i = 0; i < engine::AudioService::kHistory + 10; ++i) a.playEffect("e" + std::to_string(i));
  ASSERT_EQ(a.requests().size(), engine::AudioService::kHistory);
  // Ten requests more than the history holds push out e0 to e9, leaving e10 as the oldest. The
  // count of started effects is kept apart and loses nothing.
  EXPECT_EQ(a.requests().front().clip, "e10");
  EXPECT_EQ(a.effectsStarted(), engine::AudioService::kHistory + 10);
}

TEST(HeadlessAudio, ClipsAreFilesOfTheAudioFolderAndAMissingOneIsLoggedOnce) {
  // Without a sink the log still keeps its lines, which the count at the end relies on.
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  engine::HeadlessAudio a(kAudio);
  EXPECT_EQ(a.clipPath("bgm_home"), kAudio + "/bgm_home.ogg");
  EXPECT_EQ(a.clipPath("eft_click"), kAudio + "/eft_click.ogg");
  // A name may not carry a path or begin with a dot. The third one would lead back to an existing
  // clip and is refused all the same.
  for (const char* bad : {"", "nope", "../audio/bgm_home", "scores/x", ".hidden"}) EXPECT_EQ(a.clipPath(bad), "") << bad;
  a.playMusic("bgm_home", true);
  a.playMusic("no_such_clip", true);
  a.playEffect("no_such_clip");
  a.playEffect("no_such_clip");
  EXPECT_EQ(a.musicClip(), "no_such_clip");  // asked for, though nothing can play it
  // An effect counts as started only if its clip was found. One music and two effect requests for
  // the same missing name add a single log line.
  EXPECT_EQ(a.effectsStarted(), 0u);
  EXPECT_EQ(engine::DevLog::instance().count("audio: no clip \"no_such_clip\" in " + kAudio), 1u);
}

// Clips a front end delivers after the start (the web page's late downloads).
class StartsRecorded : public engine::HeadlessAudio {
 public:
  using HeadlessAudio::HeadlessAudio;
  std::vector<std::string> started;

 protected:
  void startMusic(const std::string& clip, const std::string&, bool loop) override {
    started.push_back(clip + (loop ? " loop" : " once"));
  }
};

std::string g_lateDir;
bool lateSource(const std::string& path) {
  return path == g_lateDir + "/bgm_late.ogg" || path == g_lateDir + "/eft_late.ogg" ||
         path == g_lateDir + "/bgm_other.ogg";
}

TEST(HeadlessAudio, MusicOnItsWayIsSilentUntilItArrivesThenStartsIfStillWanted) {
  const auto dir = std::filesystem::temp_directory_path() / ("late-audio-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  g_lateDir = dir.string();
  engine::late_files::setSource(lateSource);
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  StartsRecorded a(g_lateDir);

  a.playMusic("bgm_late", true);
  a.playEffect("eft_late");  // left out: it belongs to its moment
  EXPECT_TRUE(a.started.empty());
  EXPECT_EQ(a.musicClip(), "bgm_late");
  a.filesArrived();  // something else came: still silent
  EXPECT_TRUE(a.started.empty());
  std::filesystem::copy_file(kAudio + "/bgm_home.ogg", dir / "bgm_late.ogg");
  a.filesArrived();
  EXPECT_EQ(a.started, std::vector<std::string>{"bgm_late loop"});
  a.filesArrived();  // started once
  EXPECT_EQ(a.started.size(), 1u);

  // Music that arrives after the game moved on to another piece stays silent.
  a.playMusic("bgm_other", false);
  a.stopMusic();
  std::filesystem::copy_file(kAudio + "/bgm_home.ogg", dir / "bgm_other.ogg");
  a.filesArrived();
  EXPECT_EQ(a.started.size(), 1u);
  EXPECT_FALSE(engine::DevLog::instance().contains("audio: no clip")) << "a clip on its way is not missing";
  a.playMusic("bgm_gone", true);  // no front end delivers it: missing as ever
  EXPECT_EQ(engine::DevLog::instance().count("audio: no clip \"bgm_gone\" in " + g_lateDir), 1u);

  engine::late_files::setSource(nullptr);
  std::filesystem::remove_all(dir);
}

TEST(SdlAudio, OpensOnTheDummyDriverAndPlaysTheShippedClips) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  auto a = engine::openSdlAudio(kAudio, &why);
  ASSERT_NE(a, nullptr) << why;
  EXPECT_TRUE(a->audible());
  // One device per process: a second open is refused while the first is there.
  std::string why2;
  EXPECT_EQ(engine::openSdlAudio(kAudio, &why2), nullptr);
  EXPECT_FALSE(why2.empty());

  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  a->playMusic("bgm_home", true);
  EXPECT_TRUE(a->musicPlaying());
  a->playEffect("eft_click");
  a->playEffect("eft_count");
  EXPECT_GE(a->effectsPlaying(), 2) << "effects overlap";
  a->playMusic("bgm_outdoor", false);
  EXPECT_TRUE(a->musicPlaying());
  a->stopMusic();
  EXPECT_FALSE(a->musicPlaying());
  // An empty log shows that every clip asked for was found and played. The text after << is
  // evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(engine::DevLog::instance().lines().empty()) << engine::DevLog::instance().lines().front();
  // The device must be released before the next open, which would otherwise be refused like the
  // second one above.
  a.reset();
  auto again = engine::openSdlAudio(kAudio, &why);
  EXPECT_NE(again, nullptr) << "closing gives the device back: " << why;
}

TEST(ClipReader, EveryShippedClipDecodesAndHasASensibleLength) {
  DIR* d = opendir(kAudio.c_str());
  ASSERT_NE(d, nullptr);
  int music = 0, effects = 0;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    const std::string path = kAudio + "/" + name;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".ogg") continue;
    std::string why;
    if (name.rfind("bgm_", 0) == 0) {
      engine::ClipReader r;
      ASSERT_TRUE(r.open(path, why)) << name << ": " << why;
      EXPECT_EQ(r.sourceRate(), engine::ClipReader::kRate) << name << ": the device runs at the clips' rate";
      EXPECT_EQ(r.sourceChannels(), 2) << name;
      const double len = static_cast<double>(r.lengthFrames()) / r.sourceRate();
      EXPECT_GE(len, 60.0) << name;
      EXPECT_LE(len, 125.0) << name;  // a loop of up to 120 s and the lead into it
      EXPECT_GE(static_cast<double>(r.loopLength()) / r.sourceRate(), 60.0) << name << ": the reader finds the loop";
      ++music;
    } else {
      std::vector<int16_t> pcm;
      ASSERT_TRUE(engine::ClipReader::readAll(path, pcm, why)) << name << ": " << why;
      EXPECT_GT(pcm.size(), 0u) << name;
      ++effects;
    }
  }
  closedir(d);
  EXPECT_EQ(music, 8);
  EXPECT_EQ(effects, 11);  // ten effects and the intro's cat
}

// A WAV of its own: 16-bit mono at 24 kHz comes out as stereo at 48 kHz, twice as many frames;
// a looping reader goes on past the end; a file that is no clip is refused with a reason.
TEST(ClipReader, ConvertsOtherFormatsLoopsAndRefusesWhatIsNoClip) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("clip_reader_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const int rate = 24000, frames = 2400;  // 0.1 s
  std::vector<int16_t> mono(frames);
  for (int i = 0; i < frames; ++i) mono[static_cast<size_t>(i)] = static_cast<int16_t>((i % 100) * 100);
  const std::string wav = (dir / "tone.wav").string();
  {
    SDL_RWops* f = SDL_RWFromFile(wav.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const Uint32 data = frames * 2;
    auto u32 = [&](Uint32 v) { SDL_WriteLE32(f, v); };
    auto u16 = [&](Uint16 v) { SDL_WriteLE16(f, v); };
    // The RIFF size is the file's length less 8 bytes: 36 bytes of header after that field and
    // 4800 of samples.
    SDL_RWwrite(f, "RIFF", 1, 4), u32(36 + data), SDL_RWwrite(f, "WAVEfmt ", 1, 8);
    // The format chunk: 16 bytes long, PCM, one channel, the rate, 48000 bytes a second, 2 bytes a
    // frame and 16 bits a sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    SDL_RWwrite(f, "data", 1, 4), u32(data), SDL_RWwrite(f, mono.data(), 2, frames);
    SDL_RWclose(f);
  }
  std::vector<int16_t> pcm;
  std::string why;
  ASSERT_TRUE(engine::ClipReader::readAll(wav, pcm, why)) << why;
  // Samples are interleaved in pairs, so half the count is the frames: 2400 at 24 kHz become about
  // 4800 at 48 kHz, with some slack for the resampler's ends.
  EXPECT_NEAR(static_cast<double>(pcm.size()) / 2, frames * 2, 64) << "0.1 s at 48 kHz";
  engine::ClipReader looping;
  ASSERT_TRUE(looping.open(wav, why)) << why;
  looping.setLooping(true);
  // Room for 19200 stereo frames, four times the converted clip, so a full read has to pass the
  // end several times.
  std::vector<int16_t> block(frames * 8 * 2);
  EXPECT_EQ(looping.read(block.data(), frames * 8), static_cast<size_t>(frames * 8)) << "a loop never runs out";

  const std::string junk = (dir / "junk.ogg").string();
  { std::FILE* f = std::fopen(junk.c_str(), "wb"); std::fputs("not a clip", f); std::fclose(f); }
  for (const std::string& bad : {junk, (dir / "missing.wav").string()}) {
    engine::ClipReader r;
    why.clear();
    EXPECT_FALSE(r.open(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
  fs::remove_all(dir);
}

// A clip's loop comments are outside data: only plain counts that fit the clip make a loop.
TEST(ClipReader, LoopCommentsMakeALoopOnlyWhenTheyAreCountsWithinTheClip) {
  struct Case {
    const char *start, *length, *end;
    long long clip, wantStart, wantLength;
  } cases[] = {
      {"1000", "47000", nullptr, 48000, 1000, 47000},
      {"0", nullptr, "48000", 48000, 0, 48000},
      {"1000", "47000", nullptr, 0, 1000, 47000},             // length of the clip unknown
      {"1000", "47001", nullptr, 48000, 0, 0},                // ends past the clip
      {nullptr, "47000", nullptr, 48000, 0, 0},               // no start
      {"-5", "100", nullptr, 48000, 0, 0},
      {"9e9", "100", nullptr, 48000, 0, 0},                    // not a plain count
      {" 10", "100", nullptr, 48000, 0, 0},
      {"99999999999999999999", "1", nullptr, 0, 0, 0},         // past long long
      {"9223372036854775000", "1000", nullptr, 0, 0, 0},       // start + length overflows
      {"500", "0", "400", 48000, 0, 0},                        // an end before the start
  };
  for (const Case& c : cases) {
    const engine::ClipLoop l = engine::loopFromTags(c.start, c.length, c.end, c.clip);
    EXPECT_EQ(l.start, c.wantStart) << (c.start ? c.start : "-") << " " << (c.length ? c.length : "-");
    EXPECT_EQ(l.length, c.wantLength) << (c.start ? c.start : "-") << " " << (c.length ? c.length : "-");
  }
}

TEST(SdlAudio, NoDeviceGivesTheSilentFormAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string why;
  EXPECT_EQ(engine::openSdlAudio(kAudio, &why), nullptr);
  EXPECT_FALSE(why.empty());
  engine::DevLog::instance().setSink(nullptr);
  // Cleared after the direct attempt, so the one line counted below comes from makeAudioService
  // and the requests that follow it.
  engine::DevLog::instance().clear();
  auto a = engine::makeAudioService(kAudio);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->audible());
  a->playMusic("bgm_home", true);  // a silent run still takes every request
  a->playEffect("eft_click");
  EXPECT_EQ(a->musicClip(), "bgm_home");
  EXPECT_EQ(a->requests().size(), 2u);
  ASSERT_EQ(engine::DevLog::instance().lines().size(), 1u);
  EXPECT_NE(engine::DevLog::instance().lines()[0].find("the game runs silently"), std::string::npos);
}

// The window's form. SDL starts and stops its audio subsystem safely only away from every other
// SDL call, so both happen in pump(), on the thread that draws the frames; only the device opens
// on a thread of its own. That thread logs what the sound library says (ALSA writes a page of
// lines when there is no card) while the frames go on logging too.
TEST(DeferredAudio, TheSubsystemComesAndGoesWithThePumpsAndOnlyTheDeviceOpensBeside) {
  engine::quietSoundLibrary();  // ALSA's lines to the developer log, as the game sends them
  struct Case {
    const char* driver;
    const char* setting;  // another variable the driver reads, "NAME=VALUE", or ""
    bool starts;          // the driver starts; the device may still not open
    bool opens;
  } cases[] = {
      {"dummy", "", true, true},
      {"alsa", "AUDIODEV=no_such_card", true, false},  // a machine without a sound card
      {"disk", "SDL_DISKAUDIOFILE=/nonexistent/folder/audio.raw", true, false},
      {"no_such_driver", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    std::string setting = c.setting;
    if (!setting.empty()) setenv(setting.substr(0, setting.find('=')).c_str(), setting.substr(setting.find('=') + 1).c_str(), 1);
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    auto a = engine::makeDeferredAudioService(kAudio);
    a->playMusic("bgm_home", true);  // asked for before the device is there
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opens before the first frame";
    a->pump();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.starts) << "the first pump starts the subsystem itself";
    auto settled = [&] { return a->audible() || engine::DevLog::instance().contains("the game runs silently"); };
    for (int frame = 0; frame < 5000 && !settled(); ++frame) {
      engine::devLog("frame " + std::to_string(frame));
      SDL_Delay(1);
      a->pump();
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(a->audible(), c.opens);
    if (c.opens) {
      EXPECT_TRUE(a->musicPlaying()) << "the music asked for meanwhile starts";
      EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    } else {
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a device that did not open gives the subsystem back";
      EXPECT_TRUE(engine::DevLog::instance().contains("audio: no sound device ("));
    }
    a.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    if (!setting.empty()) unsetenv(setting.substr(0, setting.find('=')).c_str());
  }
}

}  // namespace
