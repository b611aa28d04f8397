#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

namespace vl {

// Plays the game's sounds through the page's Web Audio context. The browser lets sound start
// only after a tap, so until then voices run their course in time without being heard; a
// looping voice (the music) starts to sound once the page has opened its audio.
// The game's side keeps time the way the headless output does, so play is the same either way.
// Making a clip's samples can take a while (a whole piece of music), so it is never done while a
// frame is being made: clips wait for RenderOne, which the frame loop calls after drawing.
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

    // Makes the samples of one clip that a voice is waiting for and hands them to the page.
    // False when none was waiting.
    bool RenderOne();

private:
    struct Voice {
        double remaining = 0;
        bool loop = false;
    };
    // The page's number for the clip; the first time, the clip joins those waiting for samples.
    int ClipId(const AudioClip& clip);

    std::unordered_map<const AudioClip*, int> clips_;
    std::vector<const AudioClip*> waiting_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;
    int nextClip_ = 1;
};

}  // namespace vl
