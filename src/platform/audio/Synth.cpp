/*
 * Turns a JSON recipe of tones and note tracks into mono samples. RecipeStream::Open checks the
 * recipe and flattens both kinds into one list of voice and note pairs, and Render mixes any slice
 * of the clip from that list. Tracks are text: Expand replaces phrase references by their words,
 * and ReadTrack gives the words times and frequencies. RenderRecipe drives a stream from start to
 * end, and MeasureClip and RenderClip store its result in a clip. The first fault met stops the
 * reading and is reported as a place and a reason.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace vl {

using nlohmann::json;

namespace {

// Bounds start times, tone lengths and the whole clip, and with them the size of the sample
// buffer.
constexpr float kMaxSeconds = 120;
// What separates the words of a line of notes.
constexpr const char* kSpace = " \t\n\v\f\r";
constexpr float kTwoPi = 6.28318530718f;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Voice {
    Wave wave = Wave::Square;
    float volume = 1;
    // Seconds, except `sustain`, which is the level held between decay and release.
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    // The share of a square wave's cycle spent at +1.
    float duty = 0.5f;
    float vibrato = 0;  // cents
};

struct Note {
    float at = 0, length = 0;
    // Hz at the start and the end of the note; equal values give a steady pitch.
    float from = 0, to = 0;
};

// `where` is a path into the recipe, such as "tones[2].freq".
struct Fault {
    std::string where, why;
};

// Reads an optional number. A missing key succeeds and leaves `out` at the caller's default; a
// fault leaves `out` untouched as well.
bool Number(const json& j, const char* key, float& out, float lo, float hi, Fault& fault,
            const std::string& at) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        fault = {at + "." + key, "expected a number"};
        return false;
    }
    float v = j[key].get<float>();
    // Written as a negation so that NaN fails too.
    if (!(v >= lo && v <= hi)) {
        char why[96];
        std::snprintf(why, sizeof why, "expected a number from %g to %g", lo, hi);
        fault = {at + "." + key, why};
        return false;
    }
    out = v;
    return true;
}

// Overwrites only the settings the recipe names, so `v` must come in holding the defaults.
bool ReadVoice(const json& j, Voice& v, Fault& fault, const std::string& at) {
    if (j.contains("wave")) {
        static const std::pair<const char*, Wave> kWaves[] = {{"square", Wave::Square},
                                                              {"triangle", Wave::Triangle},
                                                              {"saw", Wave::Saw},
                                                              {"sine", Wave::Sine},
                                                              {"noise", Wave::Noise}};
        const json& w = j["wave"];
        // A wave that is no string matches nothing and ends in the same fault as an unknown name.
        auto it = std::find_if(std::begin(kWaves), std::end(kWaves), [&](const auto& p) {
            return w.is_string() && w.get<std::string>() == p.first;
        });
        if (it == std::end(kWaves)) {
            fault = {at + ".wave", "expected square, triangle, saw, sine or noise"};
            return false;
        }
        v.wave = it->second;
    }
    // The chain stops at the first failure, so `fault` tells of that one.
    return Number(j, "volume", v.volume, 0, 1, fault, at) &&
           Number(j, "attack", v.attack, 0, 10, fault, at) && Number(j, "decay", v.decay, 0, 10, fault, at) &&
           Number(j, "sustain", v.sustain, 0, 1, fault, at) &&
           Number(j, "release", v.release, 0, 10, fault, at) &&
           Number(j, "duty", v.duty, 0.05f, 0.95f, fault, at) &&
           Number(j, "vibrato", v.vibrato, 0, 1200, fault, at);
}

// The note's level `t` seconds after its start. With the default voice, t = 0.03 is halfway
// through the decay and gives 1 - 0.3 * 0.5 = 0.85. For a note of 0.1 s, t = 0.125 is halfway
// through the release and gives 0.7 * 0.5 = 0.35.
float Envelope(const Voice& v, float t, float length) {
    auto held = [&](float u) {
        // An attack or decay of 0 never passes its test, so neither division meets a zero.
        if (u < v.attack) return u / v.attack;
        u -= v.attack;
        if (u < v.decay) return 1 - (1 - v.sustain) * (u / v.decay);
        return v.sustain;
    };
    if (t < length) return held(t);
    if (v.release <= 0) return 0.0f;
    const float after = t - length;
    // The fade starts from the level reached when the note ended, so a note shorter than its
    // attack and decay does not jump.
    return after >= v.release ? 0.0f : held(length) * (1 - after / v.release);
}

// Where one note has got to: its samples are made in order, so a slice can pick up where the
// last one stopped.
struct NoteCursor {
    std::size_t i = 0;  // the note's next sample
    // Position within the wave's cycle, from 0 up to 1.
    double phase = 0;
    // The noise value repeated until the phase next wraps.
    float held = 0;
    std::uint32_t noise = 0;
};

// Each note's noise starts from its own seed, so a slice does not depend on the notes before it.
std::uint32_t NoiseSeed(std::size_t note) {
    const auto seed = 0x9E3779B9u ^ static_cast<std::uint32_t>((note + 1) * 0x85EBCA6Bu);
    // The generator in NextSample only shifts and xors, so it would stay at 0 for good.
    return seed ? seed : 1;
}

// The note's sample `c.i`, moving the cursor on by one; `ratio` is the pitch slide per second.
float NextSample(const Voice& v, const Note& n, float ratio, int rate, NoteCursor& c) {
    const float t = static_cast<float>(c.i) / static_cast<float>(rate);
    // The pitch slides by equal intervals in equal times: from 440 to 880 Hz over 1 s the ratio is
    // ln 2, and half a second in gives about 622 Hz. Capping the time at the length holds the
    // final pitch through the release.
    float f = n.from * std::exp(ratio * std::min(t, n.length));
    // Swings the pitch 5.5 times a second by up to `vibrato` cents each way; 1200 cents are an
    // octave.
    if (v.vibrato > 0) f *= std::exp2(v.vibrato / 1200.0f * std::sin(kTwoPi * 5.5f * t));
    const double before = c.phase;
    // Adding up the phase, rather than working it out from the time, keeps the wave unbroken while
    // the frequency changes.
    c.phase += f / static_cast<double>(rate);
    c.phase -= std::floor(c.phase);
    const float p = static_cast<float>(c.phase);
    float s = 0;
    switch (v.wave) {
        case Wave::Square:
            s = p < v.duty ? 1.0f : -1.0f;
            break;
        case Wave::Triangle:
            // Climbs from -1 to 1 over the first half of the cycle and back down over the second.
            s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
            break;
        case Wave::Saw:
            s = 2 * p - 1;
            break;
        case Wave::Sine:
            s = std::sin(kTwoPi * p);
            break;
        case Wave::Noise:
            // A phase that fell has wrapped, so the note's frequency sets how often the noise
            // changes. The first sample draws a value too, as `held` is still 0.
            if (c.phase < before || c.i == 0) {
                c.noise ^= c.noise << 13;
                c.noise ^= c.noise >> 17;
                c.noise ^= c.noise << 5;
                // Maps the low 16 bits, 0 to 65535, onto -1 to 1.
                c.held = static_cast<float>(c.noise & 0xFFFF) / 32767.5f - 1;
            }
            s = c.held;
            break;
    }
    ++c.i;
    return s * v.volume * Envelope(v, t, n.length);
}

std::string Quoted(std::string_view word) {
    std::string quoted = "\"";
    quoted += word;
    quoted += '"';
    return quoted;
}

// Also what ends the recursion when a phrase names itself.
constexpr int kPhraseDepth = 8;
// The depth limit alone is not enough: eight levels of phrases with ten references each would make
// 100 million words.
constexpr std::size_t kMaxSteps = 100000;

// A track's words with every phrase reference ("@name", "@name+5", "@name-12") replaced by the
// phrase's words, moved by that many semitones.
bool Expand(std::string_view words, int shift, int depth, const json& phrases,
            std::vector<std::pair<std::string_view, int>>& out, Fault& fault, const std::string& at) {
    for (std::size_t from = 0;;) {
        from = words.find_first_not_of(kSpace, from);
        if (from == std::string_view::npos) return true;
        // The last word has no space after it; the search then gives npos, cut here to the end of
        // the text.
        const std::size_t to = std::min(words.find_first_of(kSpace, from), words.size());
        // A view into the recipe's own text, which outlives the reading.
        const std::string_view word = words.substr(from, to - from);
        from = to;
        if (out.size() >= kMaxSteps) {
            fault = {at + ".notes", "more than 100000 steps"};
            return false;
        }
        if (word[0] != '@') {
            out.emplace_back(word, shift);
            continue;
        }
        // The name ends at the first sign, so a phrase with + or - in its name cannot be referred
        // to. In "@name-12" the sign is at 5, the name is the 4 characters after the @, and `by`
        // becomes -12.
        const std::size_t sign = word.find_first_of("+-");
        const std::string name(
            word.substr(1, sign == std::string_view::npos ? std::string_view::npos : sign - 1));
        int by = 0;
        if (sign != std::string_view::npos) {
            const std::string_view number = word.substr(sign + 1);
            // Two digits at most, so a reference moves by up to 99 semitones.
            if (number.empty() || number.size() > 2 ||
                number.find_first_not_of("0123456789") != std::string_view::npos) {
                fault = {at + ".notes", Quoted(word) + " moves by a whole number of semitones (@a+5, @a-12)"};
                return false;
            }
            for (const char digit : number)
                by = by * 10 + (digit - '0');
            if (word[sign] == '-') by = -by;
        }
        if (!phrases.is_object() || !phrases.contains(name) || !phrases[name].is_string()) {
            fault = {at + ".notes", Quoted(word) + " names no phrase"};
            return false;
        }
        // The track's own text is depth 0, so references are followed from depths 0 to 7.
        if (depth >= kPhraseDepth) {
            fault = {at + ".notes", "phrases nest more than 8 deep (or name themselves)"};
            return false;
        }
        // Shifts add up: "@a+5" inside a phrase called with -12 moves the words of `a` by -7.
        if (!Expand(phrases[name].get_ref<const std::string&>(), shift + by, depth + 1, phrases, out, fault,
                    at))
            return false;
    }
}

// Appends the track's notes to `notes` and raises `end` to where its last step stops, be that a
// note, a hold or a rest.
bool ReadTrack(const json& j, const Voice& base, const json& phrases, float& end,
               std::vector<std::pair<Voice, Note>>& notes, Fault& fault, const std::string& at) {
    if (!j.is_object()) {
        fault = {at, "a track is an object"};
        return false;
    }
    Voice v = base;
    float bpm = 120, perBeat = 2, start = 0;
    if (!ReadVoice(j, v, fault, at) || !Number(j, "bpm", bpm, 10, 600, fault, at) ||
        !Number(j, "stepsPerBeat", perBeat, 1, 16, fault, at) ||
        !Number(j, "at", start, 0, kMaxSeconds, fault, at))
        return false;
    if (!j.contains("notes") || !j["notes"].is_string()) {
        fault = {at + ".notes", "expected a string of notes"};
        return false;
    }
    // Seconds per word: 60 / 120 / 2 = 0.25 with the defaults.
    const float step = 60.0f / bpm / perBeat;
    std::vector<std::pair<std::string_view, int>> words;
    if (!Expand(j["notes"].get_ref<const std::string&>(), 0, 0, phrases, words, fault, at)) return false;
    int index = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The note a "-" would lengthen, kept as an index because push_back may move the notes.
    std::size_t last = kNone;
    for (const auto& [word, shift] : words) {
        if (word == "-") {
            // At the start or after a rest there is nothing to hold, so the step stays silent.
            // With the defaults "C4 - . E4" sounds C4 from 0 to 0.5 s and E4 from 0.75 s.
            if (last != kNone) notes[last].second.length += step;
        } else if (word == ".") {
            last = kNone;
        } else {
            // NoteFrequency gives 0 for a word that is no note, and the shift leaves it 0 for the
            // test below.
            const float f = NoteFrequency(word) * std::exp2(static_cast<float>(shift) / 12.0f);
            if (f <= 0) {
                fault = {at + ".notes", Quoted(word) + " is not a note (C4, F#3, Bb5), \"-\" or \".\""};
                return false;
            }
            if (f > 20000) {
                fault = {at + ".notes", Quoted(word) + " moved above 20000 Hz"};
                return false;
            }
            last = notes.size();
            // The start is worked out from the index, so rounding does not pile up over a long
            // track.
            notes.push_back({v, {start + index * step, step, f, f}});
        }
        ++index;
    }
    end = std::max(end, start + index * step);
    return true;
}

}  // namespace

// Gives the frequency in Hz, or 0 when the name is not a letter, an optional # or b and one octave
// digit from 0 to 8.
float NoteFrequency(std::string_view name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name.size() > 4) return 0;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semis = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semis, ++i;
    else if (name[i] == 'b')
        --semis, ++i;
    // The length is tested first, so "C#" is turned down before a character past its end is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int octave = name[i] - '0';
    // Semitones from A4, which is 9 above C4. F#3 gives -12 + 6 - 9 = -15, about 185 Hz.
    const int fromA4 = (octave - 4) * 12 + semis - 9;
    return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

std::size_t SampleCount(float duration, int sampleRate) {
    return static_cast<std::size_t>(std::llround(duration * static_cast<float>(sampleRate)));
}

Expected<SynthOutput> RenderRecipe(const json& recipe, int sampleRate, bool mix) {
    return RenderRecipe(recipe, sampleRate, mix, nullptr);
}

// What a stream keeps of its recipe. cursors[k] belongs to notes[k], so both lists must have the
// same length. Rendering moves the cursors without a lock, so one stream must not be rendered from
// two threads at once.
struct RecipeStream::Score {
    int rate = 0;
    float gain = 1, duration = 0;
    bool wrap = false;
    std::size_t length = 0;
    std::vector<std::pair<Voice, Note>> notes;
    std::vector<NoteCursor> cursors;
    // Seconds, one entry for each track in the recipe's order, without the fade of the last note.
    std::vector<float> trackEnds;

    // Adds the note's samples that fall in [from, from + count) of the clip into `out`; with
    // `wrap` the part past the end comes round to the start, as often as it reaches.
    void MixNote(std::size_t k, std::size_t from, std::size_t count, float* out) {
        const auto& [voice, note] = notes[k];
        const auto total = static_cast<std::int64_t>(length);
        const std::int64_t first = std::llround(note.at * static_cast<float>(rate));
        const auto size =
            static_cast<std::int64_t>(std::ceil((note.length + voice.release) * static_cast<float>(rate)));
        const auto lo = static_cast<std::int64_t>(from), hi = lo + static_cast<std::int64_t>(count);
        // Each lap looks at the slice moved on by one more clip length. With a clip of 1000
        // samples, a note of 300 starting at 900 and the slice 0 to 500, lap 0 finds nothing; lap
        // 1 plays samples 100 to 300 with a shift of -100, so they land at out[0] onwards. `total`
        // must be above 0 or a wrapping clip would loop here forever; Render returns early for an
        // empty clip.
        for (std::int64_t lap = 0; lap * total + lo < first + size; ++lap) {
            const std::int64_t begin = std::max<std::int64_t>(0, lap * total + lo - first);
            const std::int64_t end = std::min(size, lap * total + hi - first);
            if (begin < end) Play(k, begin, end, first - lap * total - lo, out);
            if (!wrap) break;
        }
    }

    // Plays note `k` from its sample `begin` to `end`, sample i landing at out[i + shift].
    void Play(std::size_t k, std::int64_t begin, std::int64_t end, std::int64_t shift, float* out) {
        const auto& [voice, note] = notes[k];
        NoteCursor& c = cursors[k];
        const float ratio =
            note.from > 0 && note.to > 0 && note.length > 0 ? std::log(note.to / note.from) / note.length : 0;
        // A cursor only moves forward, so an earlier sample means starting over, with the same
        // seed for the same noise. Wrapped notes need this: their tail is heard at the clip's
        // start, before their beginning.
        if (static_cast<std::int64_t>(c.i) > begin) c = NoteCursor{0, 0, 0, NoiseSeed(k)};
        // Phase and noise depend on all the samples before, so skipped ones are made and thrown
        // away.
        while (static_cast<std::int64_t>(c.i) < begin)
            NextSample(voice, note, ratio, rate, c);
        for (std::int64_t i = begin; i < end; ++i)
            out[i + shift] += NextSample(voice, note, ratio, rate, c);
    }
};

RecipeStream::RecipeStream(std::unique_ptr<Score> score) : score_(std::move(score)) {}
// Defaulted here, after Score's definition, because unique_ptr needs the complete type to delete
// it. A moved-from stream has no score and must not be asked or rendered.
RecipeStream::RecipeStream(RecipeStream&&) noexcept = default;
RecipeStream& RecipeStream::operator=(RecipeStream&&) noexcept = default;
RecipeStream::~RecipeStream() = default;

std::size_t RecipeStream::Length() const {
    return score_->length;
}
float RecipeStream::Duration() const {
    return score_->duration;
}
const std::vector<float>& RecipeStream::TrackEnds() const {
    return score_->trackEnds;
}

void RecipeStream::Render(std::size_t from, std::size_t count, float* out) {
    // Cleared in full before `count` is cut, so whatever reaches past the clip's end is silence.
    std::fill(out, out + count, 0.0f);
    if (from >= score_->length) return;
    count = std::min(count, score_->length - from);
    for (std::size_t k = 0; k < score_->notes.size(); ++k)
        score_->MixNote(k, from, count, out);
    // The gain applies to the sum, before the limit: two notes adding up to 2 come out at 0.8 with
    // a gain of 0.4, but are cut to 1 with a gain of 1.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i] * score_->gain, -1.0f, 1.0f);
}

Expected<RecipeStream> RecipeStream::Open(const json& recipe, int sampleRate) {
    auto fail = [](const Fault& f) { return Expected<RecipeStream>::Fail(f.where + ": " + f.why); };
    Fault fault;
    if (!recipe.is_object()) return fail({"root", "a clip recipe is a JSON object"});
    if (sampleRate < 8000 || sampleRate > 192000) return fail({"sampleRate", "out of range"});
    auto score = std::make_unique<Score>();
    // Stands for no duration given. Number accepts nothing below 0, so a recipe cannot set it, and
    // a given 0 remains an empty clip.
    float duration = -1;
    if (!Number(recipe, "volume", score->gain, 0, 1, fault, "recipe") ||
        !Number(recipe, "duration", duration, 0, kMaxSeconds, fault, "recipe"))
        return fail(fault);
    // A `loop` that is not a boolean counts as false and is no fault.
    const bool wrap = recipe.contains("loop") && recipe["loop"].is_boolean() && recipe["loop"].get<bool>();

    std::vector<std::pair<Voice, Note>>& notes = score->notes;
    float end = 0;
    if (recipe.contains("tones")) {
        if (!recipe["tones"].is_array()) return fail({"tones", "expected a list"});
        for (std::size_t i = 0; i < recipe["tones"].size(); ++i) {
            const json& t = recipe["tones"][i];
            const std::string at = "tones[" + std::to_string(i) + "]";
            if (!t.is_object()) return fail({at, "a tone is an object"});
            Voice v;
            // A `to` of 0 means no slide was asked for, as the recipe's own values start at 1; it
            // becomes `from` below.
            Note n{0, 0.1f, 440, 0};
            if (!ReadVoice(t, v, fault, at) || !Number(t, "at", n.at, 0, kMaxSeconds, fault, at) ||
                !Number(t, "length", n.length, 0, kMaxSeconds, fault, at) ||
                !Number(t, "freq", n.from, 1, 20000, fault, at) ||
                !Number(t, "to", n.to, 1, 20000, fault, at))
                return fail(fault);
            if (n.to <= 0) n.to = n.from;
            // A tone's release counts towards the clip's length even when the clip loops, unlike a
            // track's.
            end = std::max(end, n.at + n.length + v.release);
            notes.push_back({v, n});
        }
    }
    static const json kNoPhrases = json::object();
    const json& phrases = recipe.contains("phrases") ? recipe["phrases"] : kNoPhrases;
    if (!phrases.is_object()) return fail({"phrases", "expected an object of named lines of notes"});
    // Checks phrases that no track uses as well.
    for (const auto& [name, line] : phrases.items())
        if (!line.is_string()) return fail({"phrases." + name, "expected a string of notes"});
    if (recipe.contains("tracks")) {
        if (!recipe["tracks"].is_array()) return fail({"tracks", "expected a list"});
        for (std::size_t i = 0; i < recipe["tracks"].size(); ++i) {
            float trackEnd = 0;
            // `notes` already holds the tones and earlier tracks; this track's notes start here.
            const std::size_t before = notes.size();
            if (!ReadTrack(recipe["tracks"][i], Voice{}, phrases, trackEnd, notes, fault,
                           "tracks[" + std::to_string(i) + "]"))
                return fail(fault);
            score->trackEnds.push_back(trackEnd);
            // Without looping, the last note's fade belongs to the clip too.
            float tail = 0;
            for (std::size_t k = before; k < notes.size(); ++k)
                tail = std::max(tail, notes[k].second.at + notes[k].second.length + notes[k].first.release);
            // A looping clip ends on the track's last step, and MixNote brings the fade round to
            // the start. Otherwise the later of the two counts, since closing rests can outlast
            // the fade.
            end = std::max(end, wrap ? trackEnd : std::max(trackEnd, tail));
        }
    }
    // A given duration wins over the notes: it may cut them off or leave silence after them.
    if (duration < 0) duration = end;
    // Only a length worked out from the notes can fail here; a given one was checked when read.
    if (duration > kMaxSeconds) return fail({"duration", "a clip is at most 120 seconds"});

    score->rate = sampleRate;
    score->duration = duration;
    score->wrap = wrap;
    score->length = SampleCount(duration, sampleRate);
    // Done once the list is complete. The seeds are the ones Play restarts with, so a note sounds
    // the same however the clip is sliced.
    for (std::size_t k = 0; k < notes.size(); ++k)
        score->cursors.push_back({0, 0, 0, NoiseSeed(k)});
    return RecipeStream(std::move(score));
}

Expected<SynthOutput> RenderRecipe(const json& recipe, int sampleRate, bool mix,
                                   const std::atomic<bool>* cancel) {
    auto stream = RecipeStream::Open(recipe, sampleRate);
    if (!stream) return Expected<SynthOutput>::Fail(stream.error());
    SynthOutput out;
    out.duration = stream->Duration();
    // Without `mix` the caller gets the duration alone and no sample is made.
    if (!mix) return out;
    out.samples.resize(stream->Length());
    // A second at a time, so a render given up at quit stops soon.
    const auto slice = static_cast<std::size_t>(sampleRate);
    for (std::size_t from = 0; from < out.samples.size(); from += slice) {
        // Relaxed order is enough, as no other data is read on the strength of the flag.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return Expected<SynthOutput>::Fail("cancelled");
        stream->Render(from, std::min(slice, out.samples.size() - from), out.samples.data() + from);
    }
    return out;
}

// Sets the clip's duration without rendering it. A clip with no recipe is passed on as JSON null,
// which Open turns down; on failure the clip stays as it was, and `why` may be null.
bool MeasureClip(AudioClip& clip, std::string* why) {
    auto out = RenderRecipe(clip.recipe ? *clip.recipe : json(), clip.sampleRate, false);
    if (!out) {
        if (why) *why = out.error();
        return false;
    }
    clip.duration = out->duration;
    return true;
}

// Fills samples and duration together, and only after the whole render succeeded.
bool RenderClip(AudioClip& clip, std::string* why) {
    auto out = RenderRecipe(clip.recipe ? *clip.recipe : json(), clip.sampleRate);
    if (!out) {
        if (why) *why = out.error();
        return false;
    }
    clip.samples = std::move(out->samples);
    clip.duration = out->duration;
    return true;
}

}  // namespace vl
