#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/Synth.hpp"

namespace vl {

// Plays the game's sounds through the page's Web Audio context. The browser lets sound start
// only after a tap, so until then voices run their course in time without being heard; a
// looping voice (the music) starts to sound once the page has opened its audio.
// The game's side keeps time the way the headless output does, so play is the same either way.
// Making a clip's samples can take a while, so it is never done while a frame is being made:
// clips wait for RenderOne, which the frame loop calls after drawing.
// A long clip (the music) is never made whole: each voice playing it is handed short pieces that
// the page queues back to back a little ahead of what is heard, so the music's memory stays the
// same however long the tracks are. A piece takes a few milliseconds to make, so a track starts
// as soon as it would from a kept copy.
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

    // Hands the page the next piece of the long voice most in need of one, and makes the samples
    // of one clip that a voice is waiting for. False when there was nothing to do.
    bool RenderOne();

    static constexpr float kStreamAboveSeconds = 10;
    static constexpr float kPieceSeconds = 0.25f;
    static constexpr double kQueueSeconds = 1.5;  // how far ahead of what is heard a long voice is kept

private:
    struct Stream {
        std::optional<RecipeStream> recipe;
        std::size_t length = 0;
        int rate = 44100;
        std::size_t sent = 0;  // samples handed to the page, every lap counted
        bool loop = false;
    };
    struct Voice {
        double remaining = 0;
        bool loop = false;
        std::optional<Stream> stream;  // a long clip's
    };
    // The page's number for the clip; the first time, a clip made `whole` joins those waiting for
    // samples.
    int ClipId(const AudioClip& clip, bool whole);
    bool FeedOne();

    std::unordered_map<const AudioClip*, int> clips_;
    std::vector<const AudioClip*> waiting_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;
    int nextClip_ = 1;
};

}  // namespace vl
