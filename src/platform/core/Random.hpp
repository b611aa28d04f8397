#pragma once
#include <cstdint>

namespace vl {

// The engine's seedable random generator (xoshiro128**, seeded through splitmix64).
// Range names say whether both ends can be drawn.
//
// The algorithm is fixed, so one seed gives the same draws, and so the same generated maps,
// on every platform and compiler; only 32- and 64-bit unsigned arithmetic is used.
// - Seed(s): z = s as an unsigned 32-bit number widened to 64 bits; two splitmix64 outputs
//   a, b (state += 0x9E3779B97F4A7C15; z ^= z >> 30, z *= 0xBF58476D1CE4E5B9; z ^= z >> 27,
//   z *= 0x94D049BB133111EB; z ^= z >> 31) fill the state as (low a, high a, low b, high b).
// - NextU32: xoshiro128** (result rotl(s1 * 5, 7) * 9; t = s1 << 9; s2 ^= s0; s3 ^= s1;
//   s1 ^= s2; s0 ^= s3; s2 ^= t; s3 = rotl(s3, 11)).
// - IntInclusive(lo, hi): span n = hi − lo + 1; Lemire's unbiased multiply: m = NextU32() * n
//   (64-bit), redrawn while the low 32 bits of m are below (2^32 − n) mod n; the draw is
//   lo + (m >> 32). A span of 1 draws nothing; the full 2^32 span uses two draws, high first.
// - FloatInclusive(lo, hi): u = (NextU32() >> 8) / 16777215 in float, then lo + (hi − lo) × u.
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
