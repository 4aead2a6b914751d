#pragma once
// The game's logic runs at one fixed rate on every display: a window or a browser draws at its
// own rate and asks how many logic steps the time that passed is worth. The same inputs then give
// the same game at 30, 60, 120 or 144 frames a second, and a recording replays anywhere.
namespace engine {

class FixedStep {
 public:
  static constexpr int kRate = 60;
  static constexpr double kSeconds = 1.0 / kRate;
  static constexpr float kSecondsF = 1.0f / kRate;

  // cap: the most steps one display frame may run (0: no cap). Real-time front ends cap it, so
  // a stall (a dragged window, a background tab) is not a jump in game time.
  explicit FixedStep(int cap = 0) : cap_(cap) {}

  // Adds the display time that passed and returns the logic steps now due.
  int advance(double seconds) {
    acc_ += seconds;
    // A display step that is a whole fraction of the logic step (1/120, 1/240) adds up to it
    // only within rounding: a hair short still counts as a step.
    constexpr double kSlack = 1e-9;
    int n = 0;
    while (acc_ + kSlack >= kSeconds && (cap_ == 0 || n < cap_)) {
      acc_ -= kSeconds;
      ++n;
    }
    if (acc_ < 0) acc_ = 0;
    if (cap_ != 0 && acc_ >= kSeconds) acc_ = 0;  // past the cap: the surplus is dropped
    return n;
  }

 private:
  double acc_ = 0;
  int cap_;
};

}  // namespace engine
