// The one random generator of the game, seedable for repeatable runs (--seed).
#pragma once

#include <cstdint>

namespace casita {

class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace casita
