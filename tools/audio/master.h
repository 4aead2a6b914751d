#pragma once
// The light mastering every clip gets: one loudness target, a look-ahead limiter below full
// scale, and fades that start and end a clip on silence.
#include <utility>

#include "clip.h"

namespace audio {

constexpr double kTargetLufs = -16.0;
constexpr double kCeilingDb = -1.0;

// Brings frames [from, from + count) to `target` LUFS and limits the whole clip to `ceilingDb`.
// The limiter looks only a fixed span back and ahead, so a loop cut from a periodic render stays
// periodic.
void master(Clip& c, long from, long count, double target = kTargetLufs, double ceilingDb = kCeilingDb);

// A second-order Butterworth high-pass at `hz`: takes off what lies below hearing, the slowly
// wandering offset a render can carry among it. A periodic render stays periodic (the filter
// forgets its start within milliseconds).
void highPass(Clip& c, double hz);

// A small room (a Freeverb of fixed combs and all-passes, nothing modulated, so a periodic
// render stays periodic once the first pass has rung out); `wet` 0..1.
void addRoom(Clip& c, double wet);

// A raised-cosine fade over `frames` from silence at the start, or down to silence at the end.
void fadeIn(Clip& c, long frames);
void fadeOut(Clip& c, long frames);

// The frame after the last one louder than `db` (dBFS), at least `minimum`.
long soundingEnd(const Clip& c, double db, long minimum);

// Where a loop of `length` frames should start, from `from` on: in the first bar (of `bar`
// frames) that has one, a frame where the render repeats itself one loop later and across
// which the 10 ms before and after differ least in level.
long quietestSeam(const Clip& c, long from, long bar, long length);

// The largest difference between a frame and the frame one loop later, over [from, from + span).
double periodicError(const Clip& c, long from, long span, long length);

}  // namespace audio
