// The shipped clips as tools/audio/render.sh masters them: stereo at the device's 48 kHz, at one
// loudness, below full scale, starting on silence, and music loops whose end runs into their
// start without a step, and no offset from zero. A render that falls back on any of these fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <string>
#include <vector>

#include "clip.h"

namespace {

const std::string kAudio = std::string(GAME_ASSETS_DIR) + "/audio";
constexpr double kTarget = -16.0;  // LUFS, every clip

std::vector<std::string> shippedClips() {
  std::vector<std::string> names;
  if (DIR* d = opendir(kAudio.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".ogg") == 0) names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

audio::Clip sine(double amplitude, double seconds, long frames = 0) {
  audio::Clip c;
  c.rate = 48000;
  c.channels = 2;
  const long n = frames ? frames : static_cast<long>(seconds * c.rate);
  for (long i = 0; i < n; ++i) {
    const float v = static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * 1000.0 * i / c.rate));
    c.samples.insert(c.samples.end(), {v, v});
  }
  return c;
}

TEST(ClipMeasures, LoudnessPeakAndSeamOfKnownSignals) {
  // A 1 kHz tone at -20 dBFS on both channels reads -20 LUFS (BS.1770's reference).
  const audio::Clip tone = sine(0.1, 3.0);
  EXPECT_NEAR(audio::loudness(tone), -20.0, 0.1);
  EXPECT_NEAR(audio::peakDb(tone), -20.0, 0.01);
  EXPECT_NEAR(audio::loudness(sine(0.1, 0.1)), -20.0, 0.1) << "a clip shorter than a block is one block";
  EXPECT_EQ(audio::loudness(sine(0.0, 1.0)), -70.0);
  // Whole periods loop without a step; a quarter period more jumps from the crest to zero.
  audio::Clip whole = sine(0.5, 0, 48000);
  whole.loopLength = whole.frames();
  const audio::Seam smooth = audio::seam(whole);
  EXPECT_LE(smooth.step, smooth.typical);
  EXPECT_NEAR(smooth.levelDb, 0.0, 0.1);
  audio::Clip broken = sine(0.5, 0, 48012);
  broken.loopLength = broken.frames();
  EXPECT_GT(audio::seam(broken).step, 2 * audio::seam(broken).typical);
}

TEST(ClipMeasures, OffsetIsTheLargestMeanOfAChannelOverASecondOrTheWholeClip) {
  EXPECT_LT(audio::offset(sine(0.5, 0, 48000 * 3)), 1e-4) << "whole periods average to zero";
  audio::Clip lifted = sine(0.5, 3.0);
  for (float& s : lifted.samples) s += 0.01f;
  EXPECT_NEAR(audio::offset(lifted), 0.01, 1e-4);
  // An offset in one second of three: the whole clip's mean is a third of it, the second's all.
  audio::Clip wander = sine(0.5, 3.0);
  for (long i = 48000; i < 96000; ++i) wander.samples[static_cast<size_t>(i * 2 + 1)] -= 0.03f;
  EXPECT_NEAR(audio::offset(wander), 0.03, 1e-3);
  EXPECT_NEAR(audio::offset(sine(0.0, 0.1)), 0.0, 1e-9) << "a clip shorter than a second";
}

TEST(ShippedClips, AreStereoAt48kHzAtOneLoudnessBelowFullScaleAndStartOnSilence) {
  const std::vector<std::string> names = shippedClips();
  EXPECT_EQ(names.size(), 19u);  // eight loops, ten effects and the intro's cat
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    audio::Clip c;
    std::string error;
    ASSERT_TRUE(audio::readClip(kAudio + "/" + name, c, &error)) << error;
    EXPECT_EQ(c.rate, 48000);
    ASSERT_EQ(c.channels, 2);
    ASSERT_GT(c.frames(), 0);
    EXPECT_LT(audio::peakDb(c), -0.5) << "no clip reaches full scale";
    for (int ch = 0; ch < 2; ++ch) EXPECT_LT(std::fabs(c.at(0, ch)), 1.0f / 32768) << "starts on silence";
    const bool loop = c.loopLength > 0;
    const double lufs = loop ? audio::loudness(c, c.loopStart, c.loopLength) : audio::loudness(c);
    EXPECT_NEAR(lufs, kTarget, 1.0);
    // A wandering offset below hearing (a render's, which the mastering's high-pass takes off).
    EXPECT_LE(audio::offset(c), 0.005) << "no offset from zero";
  }
}

TEST(ShippedClips, MusicLoopsRunFromTheirEndIntoTheirStartWithoutAStep) {
  int loops = 0;
  for (const std::string& name : shippedClips()) {
    if (name.rfind("bgm_", 0) != 0) continue;
    SCOPED_TRACE(name);
    audio::Clip c;
    ASSERT_TRUE(audio::readClip(kAudio + "/" + name, c, nullptr));
    ASSERT_GT(c.loopLength, 0) << "LOOPSTART/LOOPLENGTH comments";
    EXPECT_EQ(c.loopStart + c.loopLength, c.frames()) << "the loop runs to the clip's end";
    // Long enough to live with at home: a theme and a variation or bridge before it repeats.
    EXPECT_GE(c.loopLength, 60L * c.rate);
    EXPECT_LE(c.loopLength, 120L * c.rate);
    const audio::Seam s = audio::seam(c);
    EXPECT_LE(s.step, s.typical) << "the seam jumps no more than neighbouring samples do";
    EXPECT_LT(std::fabs(s.levelDb), 1.5) << "the last 10 ms are as loud as the first";
    ++loops;
  }
  EXPECT_EQ(loops, 8);
}

}  // namespace
