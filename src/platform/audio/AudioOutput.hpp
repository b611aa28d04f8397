#pragma once
#include <cstdint>
#include <unordered_map>

namespace vl {

struct AudioClip;

// Where audio sources play. The headless output only keeps state: a voice plays until its
// clip's length has passed (or forever when it loops).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a clip on a new voice and returns its number (never 0).
    virtual std::uint32_t Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(std::uint32_t voice) = 0;
    virtual void SetVolume(std::uint32_t voice, float volume) = 0;
    virtual bool IsPlaying(std::uint32_t voice) const = 0;
    // Called once per frame with the frame's duration.
    virtual void Advance(float seconds) = 0;
};

class HeadlessAudio : public AudioOutput {
public:
    std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override { voices_.erase(voice); }
    void SetVolume(std::uint32_t voice, float volume) override;
    bool IsPlaying(std::uint32_t voice) const override { return voices_.count(voice) > 0; }
    void Advance(float seconds) override;
    std::size_t PlayingCount() const { return voices_.size(); }

private:
    struct Voice {
        float remaining;
        float volume;
        bool loop;
    };
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;
};

}  // namespace vl
