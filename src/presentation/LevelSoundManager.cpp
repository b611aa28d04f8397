/*
 * Sets up a scene's sound once in Start, then plays a random ambient source at irregular intervals
 * from Update.
 */
#include "presentation/LevelSoundManager.hpp"

#include "platform/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/BGMPlayer.hpp"
#include "state/Game.hpp"

namespace vl {

void LevelSoundManager::Start() {
    for (AudioSource* source : object().GetComponentsInChildren<AudioSource>()) {
        // The setting scales the source's own volume: 0.8 with a setting of 0.5 becomes 0.4. With
        // no current game the volume stays as authored.
        if (Game::current) source->SetVolume(source->volume * Game::current->playerMeta.SoundEffVol);
        AmbientSounds.emplace_back(source);
    }
    if (SceneObject* bgm = scene().FindWithTag("BGM").Get())
        if (BGMPlayer* player = bgm->GetComponent<BGMPlayer>()) player->PlayMusic(MusicTrack);
}

void LevelSoundManager::Update() {
    if (AmbientSounds.empty()) return;
    timer += engine().time().deltaTime;
    if (timer < ambientInterval) return;
    timer = 0;
    // The first wait is the field's initial 2; later ones are drawn afresh between 2 and 8.
    ambientInterval = engine().random().FloatInclusive(2, 8);
    // The draw includes its upper bound, hence size minus one: three sounds give 0 to 2. The empty
    // check above keeps this from being -1.
    const auto last = static_cast<std::int32_t>(AmbientSounds.size()) - 1;
    if (AudioSource* sound =
            AmbientSounds[static_cast<std::size_t>(engine().random().IntInclusive(0, last))].Get())
        sound->Play();
}

void LevelSoundManager::Describe(ComponentType& type) {
    type.Field("MusicTrack", &LevelSoundManager::MusicTrack);
}

}  // namespace vl
