/*
 * Keeps audio sources in step with the player's volume settings, and switches off a watcher once
 * its sound ends. Settings are polled each frame, so nothing has to announce a change.
 */
#include "presentation/SoundScript.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/scene/SceneObject.hpp"
#include "state/Game.hpp"

namespace vl {

void SoundScript::Awake() {
    if (!audioSource) audioSource = object().GetComponent<AudioSource>();
    ApplySetting();
}

void SoundScript::Start() {
    if (!audioSource) audioSource = object().GetComponent<AudioSource>();
    if (AudioSource* source = audioSource.Get()) baseVol = source->volume;
    ApplySetting();
}

void SoundScript::Update() {
    ApplySetting();
}

bool SoundScript::ApplySetting() {
    // Without a game there is no setting to read; the volume is left alone and the next Update
    // tries again.
    if (!Game::current) return false;
    const PlayerMeta& meta = Game::current->playerMeta;
    if (soundType == SoundType::Music)
        LastVol = meta.MusicVolume;
    else if (soundType == SoundType::SoundFx)
        LastVol = meta.SoundEffVol;
    // Writes only when the product differs: base 0.8 at setting 0.5 gives 0.4.
    if (AudioSource* source = audioSource.Get(); source && source->volume != baseVol * LastVol)
        source->SetVolume(baseVol * LastVol);
    return true;
}

void SoundScript::Describe(ComponentType& type) {
    type.Field("audioSource", &SoundScript::audioSource)
        .Field("soundType", &SoundScript::soundType)
        .Field("baseVol", &SoundScript::baseVol);
}

void DieWhenDoneAudio::Start() {
    if (!audioSource) audioSource = object().GetComponent<AudioSource>();
}

void DieWhenDoneAudio::Update() {
    AudioSource* source = audioSource.Get();
    // A missing source counts as finished, as does one not yet playing at the first Update.
    if (!source || !source->IsPlaying()) enabled = false;
}

void DieWhenDoneAudio::Describe(ComponentType& type) {
    type.Field("audioSource", &DieWhenDoneAudio::audioSource);
}

}  // namespace vl
