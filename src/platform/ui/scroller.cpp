#include "platform/ui/scroller.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A fling slows to a third of its speed in about half a second, as a phone's list does.
constexpr float kGlideTime = 0.45f;
// Below this speed (pixels a second) a glide has come to rest.
constexpr float kRestSpeed = 12;
// The spring that brings a list back to the limit it went past: critically damped (no swing
// through the limit), settled in about a third of a second.
constexpr float kSpring = 14;
// How stiffly a list gives way past a limit: pulled a whole window's length beyond it, it has
// moved a third of one.
constexpr float kGive = 0.55f;

float giveWay(float beyond, float window) {
  if (window <= 0) return 0;
  return (1 - 1 / (beyond * kGive / window + 1)) * window;
}
}  // namespace

bool Scrollable::scrolls() const {
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  return hi - lo > 0.5f;
}

void Scrollable::hold() {
  velocity_ = 0;
  moving_ = false;
}

void Scrollable::dragTo(float wanted) {
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  const float window = scrollWindow();
  if (wanted < lo) wanted = lo - giveWay(lo - wanted, window);
  else if (wanted > hi) wanted = hi + giveWay(wanted - hi, window);
  moveTo(wanted);
}

void Scrollable::release(float velocity) {
  velocity_ = std::clamp(velocity, -kMaxSpeed, kMaxSpeed);
  moving_ = true;
}

bool Scrollable::step(float dt) {
  if (!moving_) return false;
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  const float p = scrollPosition();
  if (p < lo || p > hi) {
    const float edge = p < lo ? lo : hi, x = p - edge;
    velocity_ += (-kSpring * kSpring * x - 2 * kSpring * velocity_) * dt;
    const float next = p + velocity_ * dt;
    // Back at the limit (or through it): it rests there.
    if ((next - edge) * x <= 0 || (std::fabs(next - edge) < 0.5f && std::fabs(velocity_) < 4 * kRestSpeed)) {
      moveTo(edge);
      hold();
      return false;
    }
    moveTo(next);
    return true;
  }
  // Plain arithmetic, no library function: the page and the desktop glide to the same pixel.
  velocity_ *= std::max(0.0f, 1 - dt / kGlideTime);
  if (std::fabs(velocity_) < kRestSpeed) {
    hold();
    return false;
  }
  moveTo(p + velocity_ * dt);
  return true;
}

void Scrollable::stopMotion() {
  hold();
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  const float p = scrollPosition();
  if (p < lo) moveTo(lo);
  else if (p > hi) moveTo(hi);
}

}  // namespace engine
