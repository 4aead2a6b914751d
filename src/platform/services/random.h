#pragma once
// Seedable random integers in [a, b). Our own generator (xoshiro256**) and our own mapping to a
// range, so that one seed replays the same game with every compiler and standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next();
  // An integer in [a, b); a when b <= a.
  int range(int a, int b);
  // A float in [0, 1).
  float unit();

 private:
  uint64_t s_[4];
};

}  // namespace engine
