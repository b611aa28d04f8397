#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Loudness.hpp"

namespace vl {
namespace {

constexpr int kRate = 48000;

// `seconds` of a 997 Hz sine at `amplitude` (0 is silence), added to the end of `s`.
void Tone(std::vector<float>& s, double seconds, double amplitude) {
    const auto n = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 997 * i / kRate)));
}

// A full-scale 997 Hz sine on both speakers is 0 LUFS (-3.01 on one): each case's reading follows,
// with silence and quiet passages gated out of the integrated figure but not out of the RMS.
TEST(LoudnessTest, SinesReadAsBroadcastMetersDoAndGatesLeaveOutTheQuiet) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> parts;  // seconds, amplitude
        double lufs, rms;
    };
    const Case cases[] = {
        {"full scale", {{5, 1.0}}, 0.0, -3.01},
        {"-20 dBFS", {{5, 0.1}}, -20.0, -23.01},
        {"half silence", {{5, 0.1}, {5, 0}}, -20.0, -26.02},
        {"half 30 dB quieter", {{5, 0.1}, {5, 0.00316}}, -20.0, -26.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s;
        for (auto [seconds, amplitude] : c.parts)
            Tone(s, seconds, amplitude);
        const Loudness l = MeasureLoudness(s.data(), s.size(), kRate, false);
        EXPECT_NEAR(l.integrated, c.lufs, 0.2);  // blocks across a change read a little lower
        EXPECT_NEAR(l.rms, c.rms, 0.05);
    }
    std::vector<float> quiet(kRate, 0.0f);
    EXPECT_EQ(MeasureLoudness(quiet.data(), quiet.size(), kRate, true).integrated, -999);
    EXPECT_EQ(MeasureLoudness(nullptr, 0, kRate, false).peak, -999);
    // At the game's rate the filters are worked out anew and read the same.
    std::vector<float> s;
    for (int i = 0; i < 44100 * 3; ++i)
        s.push_back(static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 997 * i / 44100)));
    EXPECT_NEAR(MeasureLoudness(s.data(), s.size(), 44100, true).integrated, -20.0, 0.1);
}

}  // namespace
}  // namespace vl
