#pragma once
// The UTC clock. Tests and scripted runs use a fixed clock that they move by hand.
#include "platform/services/datetime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime utcNow() const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime utcNow() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  DateTime utcNow() const override { return now_; }
  void set(DateTime now) { now_ = now; }
  void advanceSeconds(double s) { now_.ticks += static_cast<int64_t>(s * DateTime::kTicksPerSecond); }

 private:
  DateTime now_;
};

}  // namespace engine
