/*
 * Tracks which voices would still be sounding by counting down their clip lengths, without
 * producing sound.
 */
#include "platform/audio/AudioOutput.hpp"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace vl {

std::uint32_t HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
    std::uint32_t voice = next_++;
    // After the counter wraps it skips 0, which AudioSource uses for no voice.
    if (next_ == 0) next_ = 1;
    voices_[voice] = {clip.duration, volume, loop};
    return voice;
}

void HeadlessAudio::SetVolume(std::uint32_t voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudio::Advance(float seconds) {
    // Erasing inside the loop would invalidate its iterator, so finished voices are removed
    // afterwards.
    std::vector<std::uint32_t> finished;
    for (auto& [id, v] : voices_) {
        if (v.loop) continue;
        v.remaining -= seconds;
        if (v.remaining <= 0) finished.push_back(id);
    }
    for (std::uint32_t id : finished)
        voices_.erase(id);
}

}  // namespace vl
