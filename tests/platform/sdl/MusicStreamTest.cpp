#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "TestEngine.hpp"
#include "platform/audio/Loudness.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace vl {
namespace {

const char* const kTracks[] = {"Title",  "Battle",     "Town",   "Tension", "Sorrow",
                               "Plains", "ThroneRoom", "Forest", "Theme"};
constexpr std::size_t kMusicBudget = 8u << 20;

// Mixes `count` samples of the voice, waiting whenever it catches up with the synthesis, and
// returns what it played, one sample per clip sample (the voice plays at the mixer's rate).
std::vector<float> Hear(SdlAudio& audio, std::uint32_t voice, std::size_t count, std::size_t& peakBytes) {
    std::vector<float> heard;
    heard.reserve(count);
    std::vector<float> out(2 * 1024);
    for (int stalls = 0; heard.size() < count && stalls < 20000;) {
        const std::size_t before = audio.PlayedSamples(voice);
        const int frames = static_cast<int>(std::min<std::size_t>(1024, count - heard.size()));
        audio.Mix(out.data(), frames);
        const std::size_t played = audio.PlayedSamples(voice) - before;
        if (played > static_cast<std::size_t>(frames)) {
            ADD_FAILURE() << "played " << played << " of " << frames << " from " << before;
            break;
        }
        for (std::size_t i = 0; i < played; ++i)
            heard.push_back(out[2 * i]);
        for (std::size_t i = played; i < static_cast<std::size_t>(frames); ++i)
            EXPECT_EQ(out[2 * i], 0.0f) << "a waiting voice is silent";
        peakBytes = std::max(peakBytes, audio.StreamedBytes());
        if (played == 0) {
            ++stalls;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    return heard;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// The loop point of a lap heard twice sounds like the music around it: no quiet window where the
// tracks run out early (a gap), and no jump steeper than the music's own steepest (a click).
void ExpectSeamless(const std::vector<float>& heard, std::size_t length, int rate) {
    const auto window = static_cast<std::size_t>(rate / 20);  // 50 ms
    std::vector<double> levels;
    for (std::size_t from = 0; from + window <= length; from += window)
        levels.push_back(Rms(heard, from, window));
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double median = levels[levels.size() / 2];
    for (std::size_t from = length - 4 * window; from < length + 4 * window; from += window / 2)
        EXPECT_GT(Rms(heard, from, window), median * 0.1) << "a gap " << from << " samples in";
    float steepest = 0;
    for (std::size_t i = 1; i < length; ++i)
        steepest = std::max(steepest, std::fabs(heard[i] - heard[i - 1]));
    EXPECT_LE(std::fabs(heard[length] - heard[length - 1]), steepest) << "a click at the loop point";
}

// Each track played on past its loop point twice: it lasts at least 90 s before it repeats, every
// lap is the same samples as the first and joins it without a seam, the tracks are within 2 dB of
// each other in loudness, the music's memory stays within its budget the whole time, and a track
// played again starts at once.
TEST(MusicStreamTest, EveryTrackRepeatsExactlyInBoundedMemory) {
    auto engine = test::MakeEngine();
    SdlAudio audio(false);
    std::size_t peak = 0;
    double quietest = 0, loudest = -999;
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        std::string why;
        const AudioClip* clip = engine->resources().Clip(std::string("Music/") + name, &why);
        ASSERT_NE(clip, nullptr) << why;
        const std::size_t length = SampleCount(clip->duration, clip->sampleRate);
        EXPECT_GE(clip->duration, 90.0f);
        ASSERT_TRUE(clip->recipe->value("loop", false));
        auto stream = RecipeStream::Open(*clip->recipe, clip->sampleRate);
        ASSERT_TRUE(stream.ok()) << stream.error();
        for (float end : stream->TrackEnds())
            EXPECT_NEAR(end, clip->duration, 1e-3) << "a track ends before the loop comes round";
        const auto voice = audio.Play(*clip, 1, true);
        const std::vector<float> heard = Hear(audio, voice, 2 * length + 5000, peak);
        ASSERT_EQ(heard.size(), 2 * length + 5000) << "the track stopped playing";
        // The first lap is the recipe's samples, across the seam between the kept start and the window.
        std::vector<float> start(SampleCount(3, clip->sampleRate));
        stream->Render(0, start.size(), start.data());
        for (std::size_t i = 0; i < start.size(); ++i)
            ASSERT_EQ(heard[i], start[i]) << "sample " << i;
        for (std::size_t i = length; i < heard.size(); ++i)
            ASSERT_EQ(heard[i], heard[i - length]) << "lap " << i / length << ", sample " << i % length;
        audio.Stop(voice);
        ExpectSeamless(heard, length, clip->sampleRate);
        const double lufs = MeasureLoudness(heard.data(), length, clip->sampleRate, true).integrated;
        RecordProperty(std::string(name) + "_lufs", std::to_string(lufs));
        quietest = std::min(quietest, lufs);
        loudest = std::max(loudest, lufs);

        // Again from the start: its first samples are kept, so it sounds in the first mix.
        const auto again = audio.Play(*clip, 1, true);
        std::vector<float> out(2 * 512);
        audio.Mix(out.data(), 512);
        EXPECT_EQ(audio.PlayedSamples(again), 512u);
        for (std::size_t i = 0; i < 512; ++i)
            ASSERT_EQ(out[2 * i], heard[i]);
        audio.Stop(again);
    }

    // The finale plays through once, as the recipe has it, and then ends.
    const AudioClip* finale = engine->resources().Clip("Music/Finale");
    ASSERT_NE(finale, nullptr);
    EXPECT_FALSE(finale->recipe->value("loop", true));
    const auto once = audio.Play(*finale, 1, false);
    const std::size_t length = SampleCount(finale->duration, finale->sampleRate);
    const std::vector<float> heard = Hear(audio, once, length, peak);
    audio.Advance(0);
    EXPECT_FALSE(audio.IsPlaying(once));
    auto whole = RenderRecipe(*finale->recipe, finale->sampleRate);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(heard, whole->samples);
    const double lufs = MeasureLoudness(heard.data(), heard.size(), finale->sampleRate, false).integrated;
    quietest = std::min(quietest, lufs);
    loudest = std::max(loudest, lufs);
    EXPECT_LE(loudest - quietest, 2.0) << "from " << quietest << " to " << loudest << " LUFS";
    RecordProperty("peak_music_bytes", std::to_string(peak));
    EXPECT_LE(peak, kMusicBudget);
    EXPECT_GT(peak, 0u);
}

}  // namespace
}  // namespace vl
