#pragma once
#include <cstdint>

namespace vl {

// The engine's seedable random generator (xoshiro128**, seeded through splitmix64).
// Range names say whether both ends can be drawn.
class Random {
public:
    explicit Random(std::int32_t seed = 0) { Seed(seed); }
    void Seed(std::int32_t seed);

    std::uint32_t NextU32();
    // A whole number from lo to hi, both included (the ends are swapped if given backwards).
    std::int32_t IntInclusive(std::int32_t lo, std::int32_t hi);
    // A whole number from lo up to but not including hi; lo when the range is empty.
    std::int32_t IntExclusiveMax(std::int32_t lo, std::int32_t hi);
    // A float from lo to hi, both ends included.
    float FloatInclusive(float lo, float hi);

private:
    std::uint32_t s_[4];
};

}  // namespace vl
