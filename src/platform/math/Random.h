#pragma once

#include <cstdint>
#include <random>

namespace longshot {

// The game's only source of randomness, seeded once per run so headless runs repeat exactly.
// The mapping from raw bits to ranges is our own, so results do not depend on the library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max); min when max <= min.
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();

  private:
    std::mt19937_64 engine_;
};

}  // namespace longshot
