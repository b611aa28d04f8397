/*
 * Keeps count of the game's voices and passes their sounds to the page, which does the playing.
 * Play gives out a voice number and starts the voice in the page, perhaps before its samples
 * exist; RenderOne delivers them later, a whole clip or one piece of a long one per call. Advance
 * counts the voices' time down by the game's clock, so without it a voice that does not loop would
 * never end. Clips are known by their address, so a clip must stay where it is while it waits for
 * its samples.
 */
#include "platform/web/WebAudio.hpp"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.hpp"

// The page's side lives in VorlansPage.js (Module.vorlans.audio).
EM_JS(void, vl_audio_clip, (int id, const float* samples, int count, int rate),
      { Module.vorlans.audio.clip(id, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate); });
// Shifting a byte address right by 2 gives its index among 4-byte floats. The subarray is a view
// into the wasm memory, not a copy.
EM_JS(void, vl_audio_queue, (int voice, const float* samples, int count, int rate),
      { Module.vorlans.audio.queue(voice, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate); });
EM_JS(double, vl_audio_ahead, (int voice), { return Module.vorlans.audio.ahead(voice); });
EM_JS(void, vl_audio_play, (int voice, int clip, float volume, int loop, int streamed),
      { Module.vorlans.audio.play(voice, clip, volume, !!loop, !!streamed); });
EM_JS(void, vl_audio_stop, (int voice), { Module.vorlans.audio.stop(voice); });
EM_JS(void, vl_audio_volume, (int voice, float volume), { Module.vorlans.audio.volume(voice, volume); });

namespace vl {

WebAudio::~WebAudio() {
    for (const auto& [voice, v] : voices_)
        vl_audio_stop(static_cast<int>(voice));
}

int WebAudio::ClipId(const AudioClip& clip, bool whole) {
    if (auto it = clips_.find(&clip); it != clips_.end()) return it->second;
    if (whole) waiting_.push_back(&clip);
    return clips_.emplace(&clip, nextClip_++).first->second;
}

bool WebAudio::RenderOne() {
    // A long voice that is already sounding comes before new clips, since it falls silent when its
    // queue runs out. A call therefore does one job, not both.
    if (FeedOne()) return true;
    if (waiting_.empty()) return false;
    const AudioClip& clip = *waiting_.front();
    waiting_.erase(waiting_.begin());
    std::vector<float> samples = clip.samples;
    if (samples.empty() && clip.recipe)
        if (auto made = RenderRecipe(*clip.recipe, clip.sampleRate)) samples = std::move(made->samples);
    // The page copies the samples out at once: the wasm heap may move when it grows.
    if (!samples.empty() && clip.sampleRate > 0)
        vl_audio_clip(clips_.at(&clip), samples.data(), static_cast<int>(samples.size()), clip.sampleRate);
    return true;
}

// The long voice with the least queued, if it sounds and has less than kQueueSeconds queued.
bool WebAudio::FeedOne() {
    std::uint32_t neediest = 0;
    // Starting from the limit lets one comparison do both tests: with 1.2 and 0.4 seconds queued
    // the second voice is chosen, with 1.5 and 1.6 neither is.
    double least = kQueueSeconds;
    for (auto& [id, v] : voices_) {
        if (!v.stream || !v.stream->recipe || (!v.stream->loop && v.stream->sent >= v.stream->length))
            continue;
        const double ahead = vl_audio_ahead(static_cast<int>(id));  // below 0: not sounding yet
        if (ahead >= 0 && ahead < least) neediest = id, least = ahead;
    }
    if (!neediest) return false;
    Stream& s = *voices_.at(neediest).stream;
    // A piece stops at the track's end: with length 500000 and sent 495000 it holds 5000 samples,
    // and the next one starts at 0. The length is above zero because only clips longer than
    // kStreamAboveSeconds are streamed.
    const std::size_t at = s.sent % s.length;
    std::vector<float> piece(std::min(SampleCount(kPieceSeconds, s.rate), s.length - at));
    s.recipe->Render(at, piece.size(), piece.data());
    vl_audio_queue(static_cast<int>(neediest), piece.data(), static_cast<int>(piece.size()), s.rate);
    s.sent += piece.size();
    return true;
}

std::uint32_t WebAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const int rate = std::max(clip.sampleRate, 1);
    const std::size_t length = SampleCount(clip.duration, rate);
    const bool streamed =
        clip.samples.empty() && clip.recipe && length > SampleCount(kStreamAboveSeconds, rate);
    const int id = ClipId(clip, !streamed);
    const std::uint32_t voice = next_++;
    // 0 is never given out, because FeedOne uses it for "no voice found".
    if (next_ == 0) next_ = 1;
    // As long as the clip says, as the headless output keeps it.
    Voice v{clip.duration, loop, std::nullopt};
    if (streamed) {
        Stream s;
        if (auto opened = RecipeStream::Open(*clip.recipe, rate)) s.recipe.emplace(std::move(*opened));
        s.length = length;
        s.rate = rate;
        s.loop = loop;
        v.stream = std::move(s);
    }
    voices_[voice] = std::move(v);
    vl_audio_play(static_cast<int>(voice), id, std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0,
                  streamed ? 1 : 0);
    return voice;
}

void WebAudio::Stop(std::uint32_t voice) {
    if (voices_.erase(voice)) vl_audio_stop(static_cast<int>(voice));
}

void WebAudio::SetVolume(std::uint32_t voice, float volume) {
    if (voices_.count(voice)) vl_audio_volume(static_cast<int>(voice), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::Advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A looping voice has no end of its own and lasts until Stop.
        if (!v.loop) v.remaining -= seconds;
        if (!v.loop && v.remaining <= 0) {
            vl_audio_stop(static_cast<int>(it->first));  // the page forgets it too
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vl
