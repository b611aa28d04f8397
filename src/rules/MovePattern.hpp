#pragma once

namespace vl {

// How a class moves and attacks. The list order of each pattern is part of the behaviour:
// enemies break ties by it.
enum class MovePattern {
    None,            // classes without a pattern: an empty list
    StayPut,         // "karen": her own tile, untested
    OrthogonalStep,  // "civilian", "behemoth"
    ShortRays,       // "knight", "blackguard": orthogonal rays of at most 2
    LongRays,        // "berserker": orthogonal rays of at most 6
    Neighbours,      // "thug", "ranger", "assassin"
    Spearman,        // one orthogonal step, and reach attacks at distance 2
    Dragoon,         // the eight neighbours and the eight leaps
    Leaps,           // "reaper": the eight leaps two-and-one
};

}  // namespace vl
