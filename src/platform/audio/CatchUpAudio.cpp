/*
 * Passes sounds on to another output, with one-shot sounds started during catch-up at volume 0.
 */
#include "platform/audio/CatchUpAudio.hpp"

#include <iterator>

namespace vl {

std::uint32_t CatchUpAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const bool silent = quiet && !loop;
    const std::uint32_t voice = output_->Play(clip, silent ? 0.0f : volume, loop);
    // Remembered, so that a later SetVolume cannot make the voice heard once `quiet` is off.
    if (silent) silenced_.insert(voice);
    return voice;
}

void CatchUpAudio::Stop(std::uint32_t voice) {
    output_->Stop(voice);
    silenced_.erase(voice);
}

void CatchUpAudio::SetVolume(std::uint32_t voice, float volume) {
    output_->SetVolume(voice, silenced_.count(voice) ? 0.0f : volume);
}

void CatchUpAudio::Advance(float seconds) {
    output_->Advance(seconds);
    // Voices that have ended are dropped, or the set would keep growing.
    for (auto it = silenced_.begin(); it != silenced_.end();)
        it = output_->IsPlaying(*it) ? std::next(it) : silenced_.erase(it);
}

}  // namespace vl
