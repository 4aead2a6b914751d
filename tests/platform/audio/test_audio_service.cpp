// The audio service: what it records, clips by name from the audio folder, the SDL2_mixer form on
// the dummy driver, and a run that carries on silently when no device opens.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>

#include "platform/audio/audio.h"
#include "platform/services/devlog.h"

namespace {

using Kind = engine::AudioService::Request::Kind;
const std::string kAudio = std::string(GAME_ASSETS_DIR) + "/audio";

TEST(HeadlessAudio, RecordsWhatWasAskedAndWhichMusicIsOn) {
  engine::HeadlessAudio a;
  a.playMusic("bgm_home", true);
  a.playEffect("eft_click");
  a.playEffect("eft_click");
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
  EXPECT_EQ(a.requests().front().clip, "e10");
  EXPECT_EQ(a.effectsStarted(), engine::AudioService::kHistory + 10);
}

TEST(HeadlessAudio, ClipsAreFilesOfTheAudioFolderAndAMissingOneIsLoggedOnce) {
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  engine::HeadlessAudio a(kAudio);
  EXPECT_EQ(a.clipPath("bgm_home"), kAudio + "/bgm_home.ogg");
  EXPECT_EQ(a.clipPath("eft_click"), kAudio + "/eft_click.ogg");
  for (const char* bad : {"", "nope", "../audio/bgm_home", "scores/x", ".hidden"}) EXPECT_EQ(a.clipPath(bad), "") << bad;
  a.playMusic("bgm_home", true);
  a.playMusic("no_such_clip", true);
  a.playEffect("no_such_clip");
  a.playEffect("no_such_clip");
  EXPECT_EQ(a.musicClip(), "no_such_clip");  // asked for, though nothing can play it
  EXPECT_EQ(a.effectsStarted(), 0u);
  EXPECT_EQ(engine::DevLog::instance().count("audio: no clip \"no_such_clip\" in " + kAudio), 1u);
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
  EXPECT_TRUE(Mix_PlayingMusic());
  a->playEffect("eft_click");
  a->playEffect("eft_count");
  EXPECT_GE(Mix_Playing(-1), 2) << "effects overlap";
  a->playMusic("bgm_outdoor", false);
  EXPECT_TRUE(Mix_PlayingMusic());
  a->stopMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(engine::DevLog::instance().lines().empty()) << engine::DevLog::instance().lines().front();
  a.reset();
  auto again = engine::openSdlAudio(kAudio, &why);
  EXPECT_NE(again, nullptr) << "closing gives the device back: " << why;
}

TEST(SdlAudio, EveryShippedClipDecodesAndHasASensibleLength) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto a = engine::openSdlAudio(kAudio);
  ASSERT_NE(a, nullptr);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
  EXPECT_EQ(freq, 48000) << "the device runs at the clips' rate";
  EXPECT_EQ(channels, 2);
  DIR* d = opendir(kAudio.c_str());
  ASSERT_NE(d, nullptr);
  int music = 0, effects = 0;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    const std::string path = kAudio + "/" + name;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".ogg") continue;
    if (name.rfind("bgm_", 0) == 0) {
      Mix_Music* m = Mix_LoadMUS(path.c_str());
      ASSERT_NE(m, nullptr) << name << ": " << Mix_GetError();
      const double len = Mix_MusicDuration(m);
      EXPECT_GE(len, 20.0) << name;
      EXPECT_LE(len, 40.0) << name;
      EXPECT_GT(Mix_GetMusicLoopLengthTime(m), 20.0) << name << ": the mixer reads the loop";
      Mix_FreeMusic(m);
      ++music;
    } else {
      Mix_Chunk* c = Mix_LoadWAV(path.c_str());
      ASSERT_NE(c, nullptr) << name << ": " << Mix_GetError();
      EXPECT_GT(c->alen, 0u) << name;
      Mix_FreeChunk(c);
      ++effects;
    }
  }
  closedir(d);
  EXPECT_EQ(music, 8);
  EXPECT_EQ(effects, 11);  // ten effects and the intro's cat
}

TEST(SdlAudio, NoDeviceGivesTheSilentFormAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string why;
  EXPECT_EQ(engine::openSdlAudio(kAudio, &why), nullptr);
  EXPECT_FALSE(why.empty());
  engine::DevLog::instance().setSink(nullptr);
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

}  // namespace
