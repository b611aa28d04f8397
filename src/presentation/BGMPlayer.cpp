/*
 * Keeps a table from object name to audio source and switches between its entries. Start fills the
 * table, then plays "Title"; PlayMusic and StopMusic share CurrentTrack, which is empty after a
 * stop.
 */
#include "presentation/BGMPlayer.hpp"

#include "platform/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void BGMPlayer::Start() {
    // When two objects share a name, emplace keeps the first source found.
    for (AudioSource* source : object().GetComponentsInChildren<AudioSource>())
        MusicTracks.emplace(source->object().Name(), source);
    PlayMusic("Title");
}

void BGMPlayer::PlayMusic(const std::string& trackName) {
    auto track = MusicTracks.find(trackName);
    // An unknown name is logged and leaves the current track playing.
    if (track == MusicTracks.end()) {
        engine().log().Write("No music with name " + trackName + ".");
        return;
    }
    if (trackName == CurrentTrack) return;
    // Must come before CurrentTrack changes, since StopMusic finds the source to stop by that
    // name.
    StopMusic();
    CurrentTrack = trackName;
    if (AudioSource* source = track->second.Get()) source->Play();
}

void BGMPlayer::StopMusic() {
    if (!CurrentTrack.empty())
        if (auto playing = MusicTracks.find(CurrentTrack); playing != MusicTracks.end())
            if (AudioSource* source = playing->second.Get()) source->Stop();
    CurrentTrack.clear();
}

void BGMPlayer::Describe(ComponentType& type) {
    type.Method("PlayMusic", &BGMPlayer::PlayMusic).Method("StopMusic", &BGMPlayer::StopMusic);
}

}  // namespace vl
