#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class AudioSource;
class ComponentType;

// A board scene's sound: asks the music player for the scene's track and now and then plays
// one of its ambient sounds (the sources on its object and children).
class LevelSoundManager : public Component {
public:
    std::string MusicTrack;
    std::vector<Ref<AudioSource>> AmbientSounds;
    float timer = 0;
    float ambientInterval = 2;

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
