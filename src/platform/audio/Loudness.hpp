#pragma once
#include <cstddef>

namespace vl {

// How loud a clip is, as the game plays it: mono, the same on both speakers.
struct Loudness {
    double peak = 0;        // dBFS
    double rms = 0;         // dBFS
    double integrated = 0;  // LUFS: K-weighted, in 400 ms blocks, gated as broadcasters measure
};

// `looped` clips are measured as they repeat: the filters start from the clip's own end.
// Silence, or a clip of no samples, measures -999 throughout.
Loudness MeasureLoudness(const float* samples, std::size_t count, int rate, bool looped);

}  // namespace vl
