#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioOutput.hpp"

namespace vl {

// Mixes any number of voices into one SDL audio device, each with its own volume; looping
// voices come round without a gap. With no audio device the voices still run their course
// in time, so the game behaves the same. A clip made from a recipe is synthesised on a thread of
// its own the first time it plays, so no frame waits for it; its voice sounds once it is ready.
class SdlAudio : public AudioOutput {
public:
    // With `useDevice` false nothing is opened; voices run in time and Mix can be called by hand.
    explicit SdlAudio(bool useDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(std::uint32_t voice) override;
    void SetVolume(std::uint32_t voice, float volume) override;
    bool IsPlaying(std::uint32_t voice) const override;
    void Advance(float seconds) override;

    bool HasDevice() const { return device_ != 0; }
    // Mixes `frames` stereo frames into `out` (the device callback; public for tests).
    void Mix(float* out, int frames);

private:
    // A clip's samples, filled once by the synthesis thread and never changed after `ready`.
    struct Rendered {
        std::vector<float> samples;
        std::atomic<bool> ready{false};
    };
    struct Job {
        std::shared_ptr<Rendered> target;
        std::shared_ptr<const nlohmann::json> recipe;
        int sampleRate;
    };
    struct Voice {
        std::shared_ptr<const Rendered> samples;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per output frame
        float volume = 1;
        bool loop = false;
        bool done = false;
    };
    class Lock;
    void OpenDevice();
    std::shared_ptr<const Rendered> SamplesOf(const AudioClip& clip);
    void Synthesise();

    bool useDevice_;
    bool tried_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::unordered_map<const AudioClip*, std::shared_ptr<const Rendered>> rendered_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread synthesiser_;  // started with the first recipe
};

}  // namespace vl
