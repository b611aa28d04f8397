#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioOutput.hpp"

namespace vl {

// Mixes any number of voices into one SDL audio device, each with its own volume; looping
// voices come round without a gap. With no audio device the voices still run their course
// in time, so the game behaves the same. A clip made from a recipe is synthesised on a thread of
// its own the first time it plays, a slice at a time a little ahead of where its voices play, so
// no frame waits for it and its voice sounds as soon as the first slice is made; a voice that
// catches up waits in place.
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
    // For a process about to end: silences the device and leaves it for the system to close.
    // Closing it would wait for SDL to drain its buffers, several times a buffer's length.
    void LeaveDeviceToExit();
    // Clips played meanwhile wait to be made: the game's first frame then has the processor to
    // itself, and its music sounds a frame later.
    void HoldSynthesis();
    void ResumeSynthesis();
    // How many rounds the synthesis thread has run (for tests: an idle thread runs none).
    std::size_t SynthesisRounds() const { return rounds_.load(); }
    // Mixes `frames` stereo frames into `out` (the device callback; public for tests).
    void Mix(float* out, int frames);

private:
    // A clip's samples, sized before the first slice is published and filled front to back by the
    // synthesis thread; samples below `ready` never change again, and those above are never read.
    // They start unwritten, so memory is touched only as far as the music has been made.
    struct Rendered {
        std::unique_ptr<float[]> samples;
        std::atomic<std::size_t> ready{0};
        std::atomic<bool> complete{false};  // `ready` is the whole clip (0 if it could not be made)
        // How far the voices want it made: a second ahead of the furthest, so the synthesis
        // keeps ahead of the music without spending the start of the game on its end.
        std::size_t lead = 0;
        mutable std::atomic<std::size_t> wanted{0};  // written by the mixer
    };
    struct Job {
        std::shared_ptr<Rendered> target;
        std::shared_ptr<const nlohmann::json> recipe;
        int sampleRate;
    };
    struct Stream;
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
    // How far a voice may play: the samples made so far, and whether that is all of the clip.
    static std::pair<std::size_t, bool> Available(const Rendered& r);
    void Want(const Voice& v);
    bool HasWork(const std::list<Stream>& making) const;

    bool useDevice_;
    bool tried_ = false;
    bool leaveDevice_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::unordered_map<const AudioClip*, std::shared_ptr<const Rendered>> rendered_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 1;

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    bool held_ = false;
    // Set while the synthesis thread sleeps with clips half made, so that a voice wanting more
    // of one wakes it; otherwise the mixer never touches the lock.
    std::atomic<bool> waitingForVoices_{false};
    std::atomic<std::size_t> rounds_{0};
    std::thread synthesiser_;  // started with the first recipe
};

}  // namespace vl
