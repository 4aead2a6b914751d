#pragma once
// A UTC point in time as .NET keeps it: 100-ns ticks since 0001-01-01 00:00:00.
// Saves store DateTime values in this form, so the game uses it everywhere.
#include <cstdint>

namespace engine {

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;  // 0 is the minimum value, 0001-01-01 00:00

  static constexpr DateTime minValue() { return {0}; }
  static constexpr DateTime fromUnixSeconds(double s) {
    return {kUnixEpochTicks + static_cast<int64_t>(s * kTicksPerSecond)};
  }
  // Whole seconds and nanoseconds since 1970 (what the system clock says), held within
  // 0001-01-01 .. 9999-12-31: a clock set past the range reads as its end, never as a wrapped
  // value.
  static constexpr DateTime fromUnix(int64_t seconds, int64_t nanos) {
    constexpr int64_t kMostSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    constexpr int64_t kLeastSeconds = -kUnixEpochTicks / kTicksPerSecond;
    if (seconds >= kMostSeconds) return {kMaxTicks};
    if (seconds < kLeastSeconds) return minValue();
    return {kUnixEpochTicks + seconds * kTicksPerSecond + nanos / 100};
  }
  constexpr double toUnixSeconds() const {
    return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
  }
  friend constexpr bool operator==(DateTime, DateTime) = default;
};

}  // namespace engine
