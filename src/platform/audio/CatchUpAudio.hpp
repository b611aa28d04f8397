#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "platform/audio/AudioOutput.hpp"

namespace vl {

// The output the game plays through. While a map catches up unseen (Continue, Take back), the
// sounds its past moves start are kept silent, so coming back never plays a pile of them at
// once; they still run their length, so play goes on exactly as it would have. Loops (music,
// ambience) play as ever: they belong to the map as it stands now.
class CatchUpAudio : public AudioOutput {
public:
    explicit CatchUpAudio(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

    std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override;
    void SetVolume(std::uint32_t voice, float volume) override;
    bool IsPlaying(std::uint32_t voice) const override { return output_->IsPlaying(voice); }
    void Advance(float seconds) override;

    // True while the frames are caught up.
    bool quiet = false;
    std::size_t SilencedCount() const { return silenced_.size(); }

private:
    std::unique_ptr<AudioOutput> output_;
    std::unordered_set<std::uint32_t> silenced_;
};

}  // namespace vl
