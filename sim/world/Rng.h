#pragma once

// The engine's random numbers: one seeded generator whose sequence is the
// same on every platform, so a seed repeats a run exactly.

#include <cstdint>
#include <random>

namespace Orvanta::Sim {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine(seed) {}

    std::uint64_t Next() { return engine(); }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

    // Uniform from lo to hi, both included (lo <= hi).
    std::int32_t Between(std::int32_t lo, std::int32_t hi);

private:
    std::mt19937_64 engine;
};

}  // namespace Orvanta::Sim
