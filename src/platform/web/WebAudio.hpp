#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/audio/AudioOutput.hpp"

namespace vl {

// Plays the game's sounds through the page's Web Audio context. The browser lets sound start
// only after a tap, so until then voices run their course in time without being heard; a
// looping voice (the music) starts to sound once the page has opened its audio.
// The game's side keeps time the way the headless output does, so play is the same either way.
class WebAudio : public AudioOutput {
public:
    WebAudio() = default;
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override;
    void SetVolume(std::uint32_t voice, float volume) override;
    bool IsPlaying(std::uint32_t voice) const override { return voices_.count(voice) > 0; }
    void Advance(float seconds) override;

private:
    struct Voice {
        double remaining = 0;
        bool loop = false;
    };
    // The page's number for the clip, its samples made and handed over the first time.
    int ClipId(const AudioClip& clip);

    std::unordered_map<const AudioClip*, int> clips_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;
    int nextClip_ = 1;
};

}  // namespace vl
