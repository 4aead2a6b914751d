#include "platform/services/clock.h"

#include <time.h>

namespace engine {

DateTime SystemClock::utcNow() const {
  // Not std::chrono::system_clock: it counts nanoseconds in 64 bits, which wrap in 2262 (a clock
  // set past that read as 1816). The seconds of timespec do not.
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return DateTime::fromUnix(static_cast<int64_t>(t.tv_sec), static_cast<int64_t>(t.tv_nsec));
}

}  // namespace engine
