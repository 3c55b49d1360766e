#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The seeded random source of a run, so that a run can be replayed exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Integer in [min, max): the top is excluded. An empty range gives min.
    int Range(int min, int max);
    // Float in [min, max]: both ends included.
    float Range(float min, float max);

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
