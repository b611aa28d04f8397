#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/Engine.hpp"

namespace vl {

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    appliedVolume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_ = engine().audio().Play(*clip, appliedVolume_, loop);
}

void AudioSource::Stop() {
    if (voice_) engine().audio().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ && const_cast<AudioSource*>(this)->engine().audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    appliedVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) engine().audio().SetVolume(voice_, appliedVolume_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (voice_ && std::clamp(volume, 0.0f, 1.0f) != appliedVolume_) SetVolume(volume);
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Describe(ComponentType& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace vl
