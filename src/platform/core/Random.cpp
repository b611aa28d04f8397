/*
 * A seed is stretched into four state words, and every draw advances them through NextU32. Integer
 * ranges turn the raw words into an even draw by rejection, so one call may use up several words;
 * a float uses exactly one. Changing how many words a call takes shifts all later results for the
 * same seed.
 */
#include "platform/core/Random.hpp"

#include <utility>

namespace vl {

namespace {
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 31; at 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// A uniform draw from 0 to span - 1 without modulo bias.
std::uint64_t Below(Random& r, std::uint64_t span) {
    if (span <= 1) return 0;
    if (span > 0xFFFFFFFFull) {
        std::uint64_t v = (static_cast<std::uint64_t>(r.NextU32()) << 32) | r.NextU32();
        return v % span;  // only the full 2^32 range gets here, where the bias is nil
    }
    std::uint32_t s = static_cast<std::uint32_t>(span);
    // In 32 bits -s is 2^32 - s, so this is 2^32 mod s. For s = 6 it is 4, and products whose low
    // half is 0 to 3 are redrawn; for a power of two it is 0 and nothing is.
    std::uint32_t threshold = static_cast<std::uint32_t>(-s) % s;
    for (;;) {
        std::uint64_t m = static_cast<std::uint64_t>(r.NextU32()) * s;
        if (static_cast<std::uint32_t>(m) >= threshold) return m >> 32;
    }
}
}  // namespace

void Random::Seed(std::int32_t seed) {
    // Going through 32 bits unsigned keeps a negative seed from being sign-extended: -1 becomes
    // 0x00000000FFFFFFFF.
    std::uint64_t state = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    std::uint64_t a = SplitMix64(state), b = SplitMix64(state);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken from the old s_[1], which the steps below overwrite before t is used.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

std::int32_t Random::IntInclusive(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // Widened before subtracting, because the full int range has a span of 2^32, which overflows
    // 32 bits.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(Below(*this, span)));
}

std::int32_t Random::IntExclusiveMax(std::int32_t lo, std::int32_t hi) {
    if (hi <= lo) return lo;
    return IntInclusive(lo, hi - 1);
}

float Random::FloatInclusive(float lo, float hi) {
    // 24 bits fit a float exactly, so the largest draw divides to exactly 1.
    const float unit = static_cast<float>(NextU32() >> 8) / 16777215.0f;  // 24 bits, 0 and 1 both reachable
    return lo + (hi - lo) * unit;
}

}  // namespace vl
