// The system clock's reading as a DateTime: exact within the range .NET keeps, held at its ends
// outside it (a clock set to the year 2300 is a late clock, not one in 1816).
#include <gtest/gtest.h>

#include "platform/services/clock.h"
#include "platform/services/datetime.h"

using engine::DateTime;

TEST(SystemClock, ReadsSecondsAndNanosecondsWithinTheDateRange) {
  struct Case {
    int64_t seconds, nanos, ticks;
  } cases[] = {
      {0, 0, DateTime::kUnixEpochTicks},
      {1'800'000'000, 123'456'789, DateTime::kUnixEpochTicks + 18'000'000'000'000'000 + 1'234'567},
      // 2300-01-01: past what 64-bit nanoseconds hold (2262), well within .NET's range
      {10'413'792'000, 0, DateTime::kUnixEpochTicks + 104'137'920'000'000'000},
      {INT64_MAX / 2, 0, DateTime::kMaxTicks},
      {-62'135'596'800, 0, 0},  // 0001-01-01
      {-70'000'000'000, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::fromUnix(c.seconds, c.nanos).ticks, c.ticks) << c.seconds;
  // And the live clock reads after 2026 and before 2262.
  const double now = engine::SystemClock().utcNow().toUnixSeconds();
  EXPECT_GT(now, 1.77e9);
  EXPECT_LT(now, 9.2e9);
}
