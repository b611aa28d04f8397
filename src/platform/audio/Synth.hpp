#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Expected.hpp"

namespace vl {

// The game's synthesiser: every sound is a recipe of tones, so no recorded audio ships.
//
//   {"volume": 0.8,          gain of the whole clip (default 1)
//    "duration": 2.0,        the clip's length; default: until the last tone has faded
//    "loop": true,           tails that run past the end wrap to the start (music)
//    "tones": [              single sounds
//      {"at": 0, "wave": "square", "freq": 660, "to": 330, "length": 0.08}],
//    "tracks": [             sequences: one token per step
//      {"wave": "triangle", "bpm": 120, "stepsPerBeat": 2, "notes": "C4 E4 G4 - . A3"}]}
//
// Both tones and tracks take "volume" (0..1), "attack", "decay", "release" (seconds),
// "sustain" (0..1 of the peak), "duty" (square only, 0.05..0.95) and "vibrato" (cents).
// A tone holds for "length" seconds and slides its pitch toward "to" over that time.
// A track token is a note name with its octave (C4, F#3, Bb5), "-" to hold the previous
// note one more step, or "." for a rest. Waves: square, triangle, saw, sine, noise (its
// "freq" sets how often the noise changes, higher is hissier).
// A piece written in sections names its phrases once and uses them in its tracks' notes:
//   "phrases": {"a": "C5 - E5 G5", "A": "@a @a+5"}   "@a+5" is phrase a five semitones higher,
// "@a-12" an octave lower; phrases may use other phrases, up to 8 deep.
struct SynthOutput {
    std::vector<float> samples;
    float duration = 0;
};

// Reads a recipe and, unless `mix` is false, plays it into samples.
Expected<SynthOutput> RenderRecipe(const nlohmann::json& recipe, int sampleRate, bool mix = true);
// The same, giving up between two notes once `cancel` is set (a background render at quit).
Expected<SynthOutput> RenderRecipe(const nlohmann::json& recipe, int sampleRate, bool mix,
                                   const std::atomic<bool>* cancel);
// Checks the clip's recipe and sets its duration without playing it: loading a scene stays
// quick, and only a backend that makes sound pays for the samples.
bool MeasureClip(AudioClip& clip, std::string* why);
// Fills the clip's samples and duration from its recipe; the error names the fault.
bool RenderClip(AudioClip& clip, std::string* why);

// Makes a recipe's samples a slice at a time, so a long track can start playing while the rest is
// still being made. Slices asked for front to back cost no more than the whole clip at once, and
// join into exactly the samples RenderRecipe gives.
class RecipeStream {
public:
    static Expected<RecipeStream> Open(const nlohmann::json& recipe, int sampleRate);
    RecipeStream(RecipeStream&&) noexcept;
    RecipeStream& operator=(RecipeStream&&) noexcept;
    ~RecipeStream();

    std::size_t Length() const;  // samples in the whole clip
    float Duration() const;
    // Where each of the recipe's tracks runs out of steps, in seconds: for music that repeats,
    // each should end where the clip does, or that track falls silent before the loop comes round.
    const std::vector<float>& TrackEnds() const;
    // Writes the clip's samples [from, from + count) into `out`; past the end is silence.
    void Render(std::size_t from, std::size_t count, float* out);

private:
    struct Score;
    explicit RecipeStream(std::unique_ptr<Score> score);
    std::unique_ptr<Score> score_;
};

// How many samples a clip of `duration` seconds has at `sampleRate`: as RecipeStream counts them.
std::size_t SampleCount(float duration, int sampleRate);

// The frequency of a note name ("A4" is 440 Hz); 0 if it is not a note.
float NoteFrequency(std::string_view name);

}  // namespace vl
