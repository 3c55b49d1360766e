#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The seeded random source of a run, so that a run can be replayed exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) : seed_(seed), engine_(seed) {}
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }
    // The seed last given: a source of another thread seeds itself from it, so that it repeats
    // with the run without sharing this one across threads.
    std::uint64_t seed() const { return seed_; }
    // Integer in [min, max): the top is excluded. An empty range gives min.
    int Range(int min, int max);
    // Float in [min, max]: both ends included.
    float Range(float min, float max);

  private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace engine
