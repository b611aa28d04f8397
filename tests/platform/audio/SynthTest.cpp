#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "TestEngine.hpp"
#include "platform/audio/Synth.hpp"

namespace vl {
namespace {

using nlohmann::json;
constexpr int kRate = 8000;

SynthOutput Render(const std::string& text) {
    auto out = RenderRecipe(json::parse(text), kRate);
    EXPECT_TRUE(out.ok()) << out.error();
    return out ? *out : SynthOutput{};
}

// Upward zero crossings: the frequency of a steady tone.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(SynthTest, NoteNames) {
    const std::pair<const char*, float> cases[] = {{"A4", 440},      {"A3", 220},      {"C4", 261.63f},
                                                   {"C#4", 277.18f}, {"Db4", 277.18f}, {"B0", 30.87f},
                                                   {"G8", 6271.93f}};
    for (auto [name, hz] : cases)
        EXPECT_NEAR(NoteFrequency(name), hz, 0.01f) << name;
    for (const char* bad : {"", "H4", "A", "A9", "a4", "A#", "C44", "E#x"})
        EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(SynthTest, ToneLengthPitchAndFade) {
    // 0.5 s held plus 0.1 s release; a 400 Hz square.
    auto out = Render(R"({"tones": [{"wave": "square", "freq": 400, "length": 0.5, "attack": 0,
                                     "decay": 0, "sustain": 1, "release": 0.1}]})");
    EXPECT_NEAR(out.duration, 0.6f, 1e-4);
    ASSERT_EQ(out.samples.size(), 4800u);
    EXPECT_NEAR(Crossings(out.samples, 0, 4000), 200, 1);
    EXPECT_NEAR(std::fabs(out.samples[2000]), 1.0f, 1e-4);  // full level while held
    EXPECT_LT(std::fabs(out.samples[4790]), 0.05f);         // all but gone at the end
    // A slide ends near its target pitch.
    auto slide =
        Render(R"({"tones": [{"wave": "sine", "freq": 200, "to": 800, "length": 1, "release": 0}]})");
    EXPECT_GT(Crossings(slide.samples, 7000, 8000), 2 * Crossings(slide.samples, 0, 1000));
}

TEST(SynthTest, TracksStepThroughNotesHoldsAndRests) {
    // 120 bpm, two steps a beat: a step is 0.25 s. A4 held two steps, a rest, A5.
    auto out = Render(R"({"tracks": [{"wave": "square", "bpm": 120, "stepsPerBeat": 2, "notes": "A4 - . A5",
                                      "attack": 0, "decay": 0, "sustain": 1, "release": 0}]})");
    EXPECT_NEAR(out.duration, 1.0f, 1e-4);
    EXPECT_NEAR(Crossings(out.samples, 0, 4000), 220, 1);  // 0.5 s of 440 Hz
    EXPECT_EQ(Crossings(out.samples, 4100, 5900), 0);      // the rest
    EXPECT_NEAR(Crossings(out.samples, 6000, 8000), 220, 1);
}

TEST(SynthTest, LoopingClipWrapsItsTailAndKeepsItsLength) {
    const char* recipe = R"({"loop": %s, "tracks": [{"wave": "triangle", "bpm": 60, "stepsPerBeat": 1,
                             "notes": ". A4", "release": 0.5}]})";
    char looped[512], plain[512];
    std::snprintf(looped, sizeof looped, recipe, "true");
    std::snprintf(plain, sizeof plain, recipe, "false");
    auto loop = Render(looped);
    auto once = Render(plain);
    EXPECT_NEAR(loop.duration, 2.0f, 1e-4);  // exactly the steps, so it repeats in time
    EXPECT_NEAR(once.duration, 2.5f, 1e-4);  // the fade belongs to a one-shot sound
    EXPECT_GT(std::fabs(loop.samples[100]) + std::fabs(loop.samples[101]), 0.0f);  // the fade came round
    EXPECT_EQ(once.samples[100], 0.0f);
}

TEST(SynthTest, NoiseRepeatsAndStaysInRange) {
    const char* recipe = R"({"volume": 1, "tones": [{"wave": "noise", "freq": 4000, "length": 0.2},
                                                   {"wave": "saw", "freq": 100, "length": 0.2}]})";
    auto a = Render(recipe), b = Render(recipe);
    EXPECT_EQ(a.samples, b.samples);
    for (float s : a.samples)
        ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(SynthTest, FaultsNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "root"},
        {R"({"tones": [{"wave": "organ"}]})", "tones[0].wave"},
        {R"({"tones": [{"freq": -5}]})", "tones[0].freq"},
        {R"({"tones": [{"length": "long"}]})", "tones[0].length"},
        {R"({"tones": {}})", "tones"},
        {R"({"tracks": [{"notes": "C4 X9"}]})", "\"X9\""},
        {R"({"tracks": [{"bpm": 120}]})", "tracks[0].notes"},
        {R"({"duration": 999})", "duration"},
        {R"({"volume": 2})", "volume"},
        {R"({"phrases": [], "tracks": []})", "phrases"},
        {R"({"phrases": {"a": 5}})", "phrases.a"},
        {R"({"tracks": [{"notes": "C4 @a"}]})", "\"@a\" names no phrase"},
        {R"({"phrases": {"a": "C4"}, "tracks": [{"notes": "@a+x"}]})", "whole number"},
        {R"({"phrases": {"a": "C4"}, "tracks": [{"notes": "@a+"}]})", "whole number"},
        {R"({"phrases": {"a": "@b", "b": "@a"}, "tracks": [{"notes": "@a"}]})", "8 deep"},
        {R"({"phrases": {"a": "C8"}, "tracks": [{"notes": "@a+40"}]})", "20000 Hz"},
        // Ten phrases each ten of the last: far too many steps, refused before they are made.
        {R"({"phrases": {"a": "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4", "b": "@a @a @a @a @a @a @a @a @a @a",
             "c": "@b @b @b @b @b @b @b @b @b @b", "d": "@c @c @c @c @c @c @c @c @c @c",
             "e": "@d @d @d @d @d @d @d @d @d @d", "f": "@e @e @e @e @e @e @e @e @e @e"},
            "tracks": [{"notes": "@f"}]})",
         "100000 steps"},
    };
    for (auto [text, where] : cases) {
        auto out = RenderRecipe(json::parse(text), kRate);
        ASSERT_FALSE(out.ok()) << text;
        EXPECT_NE(out.error().find(where), std::string::npos) << out.error();
    }
}

// Phrases are their notes written out, moved by the semitones asked, nested or not.
TEST(SynthTest, PhrasesPlayAsTheirNotesWrittenOut) {
    const char* base = R"({"loop": true, "tracks": [{"wave": "square", "bpm": 240, "notes": "%s"}]})";
    auto recipe = [&](const char* notes, const char* phrases) {
        char text[512];
        std::snprintf(text, sizeof text, base, notes);
        json j = json::parse(text);
        if (phrases) j["phrases"] = json::parse(phrases);
        auto out = RenderRecipe(j, kRate);
        EXPECT_TRUE(out.ok()) << out.error();
        return out ? out->samples : std::vector<float>{};
    };
    const auto written = recipe("C4 - E4 . D4 - F#4 . G4 B4 D5 - C5", nullptr);
    EXPECT_EQ(recipe("@a . @a+2 . @b", R"({"a": "C4 - E4", "b": "@c+7 C5", "c": "C4 E4 G4 -"})"), written);
    EXPECT_EQ(recipe("@a-12", R"({"a": "C5 - E5 . D5 - F#5 . G5 B5 D6 - C6"})"), written);
}

// A recipe streamed in slices of any size, in order or not, gives the clip's samples exactly:
// notes that cross slices, tails that wrap round a loop (one longer than the whole loop), slides,
// vibrato and noise.
TEST(SynthTest, SlicesJoinIntoTheWholeClip) {
    const char* recipe = R"({"loop": true, "volume": 0.7, "duration": 0.5,
        "tones": [{"wave": "noise", "freq": 3000, "at": 0.1, "length": 0.2},
                  {"wave": "sine", "freq": 300, "to": 600, "at": 0.4, "length": 1.1, "vibrato": 40}],
        "tracks": [{"wave": "square", "bpm": 240, "notes": "C4 - E4 . G4", "release": 0.3}]})";
    const SynthOutput whole = Render(recipe);
    ASSERT_EQ(whole.samples.size(), 4000u);
    for (std::size_t slice : {1u, 7u, 333u, 4000u, 9000u}) {
        SCOPED_TRACE(slice);
        auto stream = RecipeStream::Open(json::parse(recipe), kRate);
        ASSERT_TRUE(stream.ok()) << stream.error();
        ASSERT_EQ(stream->Length(), whole.samples.size());
        std::vector<float> joined(whole.samples.size() + 50, 1.0f);
        for (std::size_t from = 0; from < joined.size(); from += slice)
            stream->Render(from, std::min(slice, joined.size() - from), joined.data() + from);
        EXPECT_TRUE(std::equal(whole.samples.begin(), whole.samples.end(), joined.begin()));
        EXPECT_TRUE(std::all_of(joined.begin() + 4000, joined.end(), [](float x) { return x == 0; }))
            << "past the end is silence";
    }
    // Back to front: a slice asked for out of order is still right.
    auto stream = RecipeStream::Open(json::parse(recipe), kRate);
    std::vector<float> joined(whole.samples.size());
    for (std::size_t from = joined.size(); from > 0;) {
        const std::size_t count = std::min<std::size_t>(450, from);
        from -= count;
        stream->Render(from, count, joined.data() + from);
    }
    EXPECT_EQ(joined, whole.samples);
    EXPECT_FALSE(RecipeStream::Open(json::parse(R"({"tones": 3})"), kRate).ok());
}

TEST(SynthTest, ShippedClipsRender) {
    auto engine = test::MakeEngine();
    for (const char* path : {"Sounds/Click", "Sounds/Step", "Sounds/Hit", "Music/Theme"}) {
        std::string why;
        const AudioClip* clip = engine->resources().Clip(path, &why);
        ASSERT_NE(clip, nullptr) << why;
        EXPECT_GT(clip->duration, 0.0f) << path;
        EXPECT_TRUE(clip->samples.empty());  // loading only measures; sound is made when played
        AudioClip played = *clip;
        ASSERT_TRUE(RenderClip(played, &why)) << why;
        EXPECT_FLOAT_EQ(played.duration, clip->duration);
        EXPECT_EQ(played.samples.size(),
                  static_cast<std::size_t>(std::lround(clip->duration * clip->sampleRate)));
    }
}

}  // namespace
}  // namespace vl
