/*
 * Holds at most one voice number on the shared audio output, 0 meaning none, and keeps that
 * voice's volume in step with the volume field.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

void AudioSource::Play() {
    // Otherwise the old voice would play on with nothing holding its number.
    Stop();
    if (!clip) return;
    appliedVolume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_ = scene().Service<AudioOutput>().Play(*clip, appliedVolume_, loop);
}

void AudioSource::Stop() {
    if (voice_) scene().Service<AudioOutput>().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ && scene().Service<AudioOutput>().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    appliedVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) scene().Service<AudioOutput>().SetVolume(voice_, appliedVolume_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Compared after clamping, so a field of 1.5 matches an applied 1 and is not sent again.
    if (voice_ && std::clamp(volume, 0.0f, 1.0f) != appliedVolume_) SetVolume(volume);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace vl
