#pragma once
#include <cstdint>

#include "platform/scene/Component.hpp"

namespace vl {

struct AudioClip;

// Plays one clip at a time through the engine's audio output.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

    void Start() override;
    // A volume changed in the field reaches the playing voice.
    void Update() override;
    void OnDestroy() override;

private:
    std::uint32_t voice_ = 0;
    float appliedVolume_ = -1;
};

}  // namespace vl
