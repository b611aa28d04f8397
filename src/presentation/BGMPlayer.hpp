#pragma once
#include <map>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class AudioSource;
class ComponentType;

// The one music player: every track is an audio source on its object or a child, known by
// that object's name, and one plays at a time. Its object outlives scene changes.
class BGMPlayer : public Component {
public:
    std::map<std::string, Ref<AudioSource>> MusicTracks;
    std::string CurrentTrack;

    // Switches to a track by name; the track already playing goes on without a restart.
    void PlayMusic(const std::string& trackName);
    void StopMusic();

    void Start() override;
    // Before the scene's sound manager asks it for the scene's track.
    int StartOrder() const override { return -60; }
    static void Describe(ComponentType& type);
};

}  // namespace vl
