#pragma once
#include <cstdint>

#include "platform/data/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class AudioSource;
class ComponentType;

enum class SoundType : std::int32_t { Music = 0, SoundFx = 1 };
template <>
struct EnumWords<SoundType> {
    static constexpr std::pair<SoundType, const char*> kWords[] = {{SoundType::Music, "Music"},
                                                                   {SoundType::SoundFx, "SoundFx"}};
};

// Keeps an audio source at its base volume times the player's music or effects setting, so a
// moved slider is heard in the next frame.
class SoundScript : public Component {
public:
    Ref<AudioSource> audioSource;  // none: the source on its own object
    SoundType soundType = SoundType::SoundFx;
    float LastVol = 1.0f;
    float baseVol = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    // Takes the player's setting and applies it; false without a current game.
    bool ApplySetting();
};

// Switches itself off once its sound has finished; the object and its source stay.
class DieWhenDoneAudio : public Component {
public:
    Ref<AudioSource> audioSource;  // none: the source on its own object

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
