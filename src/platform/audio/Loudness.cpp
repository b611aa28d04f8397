#include "platform/audio/Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vl {

namespace {

constexpr double kSilent = -999;

double Db(double power) {
    return power > 0 ? 10 * std::log10(power) : kSilent;
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of K-weighting, a shelf that lifts the highs as the head does and a high-pass
// that ignores rumble, worked out for the clip's rate from their analogue forms.
Biquad Shelf(int rate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate), q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

Loudness MeasureLoudness(const float* samples, std::size_t count, int rate, bool looped) {
    Loudness out{kSilent, kSilent, kSilent};
    if (count == 0 || rate <= 0) return out;
    double peak = 0, sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    out.peak = Db(peak * peak);
    out.rms = Db(sum / static_cast<double>(count));

    Biquad shelf = Shelf(rate), pass = HighPass(rate);
    if (looped)
        for (std::size_t i = count - std::min<std::size_t>(count, static_cast<std::size_t>(rate)); i < count;
             ++i)
            pass(shelf(samples[i]));
    std::vector<double> weighted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double y = pass(shelf(samples[i]));
        weighted[i] = y * y;
    }
    // Mean squares of 400 ms blocks, a new one every 100 ms; a clip shorter than a block is one.
    const auto block = std::min(count, static_cast<std::size_t>(rate) * 4 / 10);
    const auto hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t from = 0;; from += hop) {
        double z = 0;
        for (std::size_t i = from; i < from + block; ++i)
            z += weighted[i];
        blocks.push_back(z / static_cast<double>(block));
        if (from + hop + block > count) break;
    }
    // Both speakers play the same: twice one channel's power.
    auto lufs = [](double z) { return -0.691 + Db(2 * z); };
    auto gatedMean = [&](double gate) {
        double total = 0;
        std::size_t n = 0;
        for (double z : blocks)
            if (lufs(z) > gate) total += z, ++n;
        return n ? total / static_cast<double>(n) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return out;
    const double z = gatedMean(lufs(absolute) - 10);
    out.integrated = z > 0 ? lufs(z) : kSilent;
    return out;
}

}  // namespace vl
