#pragma once
// Less motion, for players whom movement on the screen troubles (the options' "Motion" row, or
// the system's own setting): repeating tweens (pulses, bobs, blinks) hold still at their start,
// a popup's entrance does not overshoot, fades take half the time, and the animators' moves are
// damped to a quarter, so the creature still breathes and hops, calmly. Clip lengths and events
// stay as they are: the game plays the same, only what is drawn moves less.
namespace engine {

struct Motion {
  static bool reduced() { return reduced_; }
  static void setReduced(bool on) { reduced_ = on; }
  // How much of an animator's move is drawn while motion is reduced.
  static constexpr float kCalm = 0.25f;
  // How much faster a fade runs then.
  static constexpr float kFadeSpeedUp = 2.0f;

 private:
  static inline bool reduced_ = false;
};

}  // namespace engine
