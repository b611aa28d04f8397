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
// A long clip (the music) is never held whole: the clip keeps only its first seconds, made once so
// that it starts at once whenever it plays again, and each voice playing it has a window of a few
// seconds that the synthesis fills just ahead of where the voice plays. Music then takes the same
// memory however long the tracks are and however many of them a session plays.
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
    // How many of its clip's samples a voice has played, every lap counted (for tests).
    std::size_t PlayedSamples(std::uint32_t voice) const;
    // The memory held for samples: whole clips, long clips' starts, and the voices' windows.
    std::size_t SampleBytes() const;
    // The part of it that long clips take (their starts and their voices' windows).
    std::size_t StreamedBytes() const;

    // A clip longer than this streams through windows; its first kHeadSeconds stay made.
    static constexpr float kStreamAboveSeconds = 10;
    static constexpr float kHeadSeconds = 2;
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
        // For a long clip `samples` holds only its start; `length` is the whole clip's.
        bool streamed = false;
        std::size_t length = 0;
        std::size_t head = 0;    // the samples of its start
        std::size_t window = 0;  // a voice's window: a power of two
        std::size_t bytes = 0;   // held by `samples`
    };
    // The samples of a long clip just ahead of one voice. Samples are counted from the voice's start
    // over every lap (`lap * length + sample`); each sits at that count modulo the window's size.
    // The synthesis writes a sample only once the one it replaces has been played, and skips each
    // lap's start, which the voice reads from the clip's own.
    struct Window {
        Window(std::size_t samples, std::atomic<std::size_t>& counter);
        ~Window();
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
        std::unique_ptr<float[]> ring;
        std::size_t mask;
        std::atomic<std::size_t>& counter;  // the mixer's count of bytes held by windows
        bool loop = false;
        std::atomic<std::size_t> made{0};    // samples before this are in the ring (or the start)
        std::atomic<std::size_t> played{0};  // the voice's next sample: those before are heard
        std::atomic<std::size_t> wanted{0};  // written by the mixer
        std::atomic<bool> failed{false};     // the recipe could not be opened
    };
    struct Job {
        std::shared_ptr<Rendered> target;  // a clip (or a long clip's start) to make
        std::weak_ptr<Window> window;      // or a voice's window to keep filled
        std::shared_ptr<const nlohmann::json> recipe;
        int sampleRate;
        std::size_t end = 0;  // the samples of the clip to make (0: all of them)
    };
    struct Stream;
    struct Voice {
        std::shared_ptr<const Rendered> samples;
        std::shared_ptr<Window> window;  // a long clip's, else none
        std::size_t lap = 0;             // how often the voice has come round
        double position = 0;             // in clip samples
        double step = 1;                 // clip samples per output frame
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
    // How far in its lap a long clip's voice may play on from its position without waiting.
    static std::size_t Reach(const Voice& v);
    void Want(const Voice& v);
    void Wake(std::size_t want, std::size_t ready);
    // Moves a long clip's voice on by `samples` (without a device), waiting where the samples stop.
    static void MoveStreamed(Voice& v, double samples);
    static bool ComeRound(Voice& v, double length);
    static bool Silent(const Voice& v);
    void MixStreamed(Voice& v, float* out, int frames);
    bool HasWork(const std::list<Stream>& making) const;
    static bool FillWindow(Stream& s, float* scratch);

    bool useDevice_;
    bool tried_ = false;
    bool leaveDevice_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::unordered_map<const AudioClip*, std::shared_ptr<const Rendered>> rendered_;
    std::atomic<std::size_t> windowBytes_{0};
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
