#include "platform/services/clock.h"

#include <chrono>

namespace engine {

DateTime SystemClock::utcNow() const {
  using namespace std::chrono;
  const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return {DateTime::kUnixEpochTicks + since / 100};
}

}  // namespace engine
