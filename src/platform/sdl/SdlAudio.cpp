#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"

namespace vl {

class SdlAudio::Lock {
public:
    explicit Lock(std::uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::uint32_t device_;
};

SdlAudio::SdlAudio(bool useDevice) : useDevice_(useDevice) {}

// The device opens with the first sound, so a silent start (and its quick exit) costs nothing.
void SdlAudio::OpenDevice() {
    tried_ = true;
    if (!useDevice_ || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: a click feels immediate, and closing waits less
    want.userdata = this;
    want.callback = [](void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(sizeof(float) * 2));
    };
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (synthesiser_.joinable()) {
        {
            std::lock_guard<std::mutex> hold(jobsMutex_);
            stopping_ = true;
            jobs_.clear();  // what has not begun is dropped, and clips being made stop at their next slice
        }
        jobsChanged_.notify_all();
        synthesiser_.join();
    }
    if (device_ && !leaveDevice_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::HoldSynthesis() {
    std::lock_guard<std::mutex> hold(jobsMutex_);
    held_ = true;
}

void SdlAudio::ResumeSynthesis() {
    {
        std::lock_guard<std::mutex> hold(jobsMutex_);
        if (!held_) return;
        held_ = false;
    }
    jobsChanged_.notify_all();
}

void SdlAudio::LeaveDeviceToExit() {
    if (!device_) return;
    // Paused under the device's lock: once this returns the mixer is never called again, so the
    // device may outlive this object until the process ends.
    SDL_PauseAudioDevice(device_, 1);
    leaveDevice_ = true;
}

// A clip being made, and how far it has got.
struct SdlAudio::Stream {
    std::shared_ptr<Rendered> target;
    std::optional<RecipeStream> recipe;
    std::size_t made = 0;
};

// Every clip being made gets a slice in turn, so a long track does not hold back the first
// sound of an effect played after it.
void SdlAudio::Synthesise() {
    constexpr std::size_t kSlice = 4096;  // about 0.1 s: quick to make, long to play
    std::list<Stream> making;
    for (;;) {
        std::deque<Job> arrived;
        {
            std::unique_lock<std::mutex> hold(jobsMutex_);
            // Clips far enough ahead of their voices, or whose voices stopped, wait until a voice
            // wants more of them.
            waitingForVoices_ = true;
            jobsChanged_.wait(hold,
                              [&] { return stopping_ || (!held_ && (!jobs_.empty() || HasWork(making))); });
            waitingForVoices_ = false;
            if (stopping_) return;
            arrived.swap(jobs_);
        }
        ++rounds_;
        for (Job& job : arrived) {
            Stream s{std::move(job.target), std::nullopt, 0};
            if (auto opened = RecipeStream::Open(*job.recipe, job.sampleRate)) {
                s.target->samples = std::make_unique_for_overwrite<float[]>(opened->Length());
                s.recipe.emplace(std::move(*opened));
            }
            making.push_back(std::move(s));
        }
        for (auto it = making.begin(); it != making.end();) {
            Rendered& r = *it->target;
            const std::size_t length = it->recipe ? it->recipe->Length() : 0;
            if (it->made >= r.wanted.load() && it->made < length) {
                ++it;
                continue;
            }
            const std::size_t count = std::min(kSlice, length - it->made);
            if (count > 0) it->recipe->Render(it->made, count, r.samples.get() + it->made);
            it->made += count;
            r.ready.store(it->made, std::memory_order_release);
            if (it->made < length) {
                ++it;
                continue;
            }
            r.complete.store(true, std::memory_order_release);
            it = making.erase(it);
        }
    }
}

bool SdlAudio::HasWork(const std::list<Stream>& making) const {
    return std::any_of(making.begin(), making.end(), [](const Stream& s) {
        const std::size_t length = s.recipe ? s.recipe->Length() : 0;
        return s.made >= length || s.made < s.target->wanted.load();
    });
}

void SdlAudio::Want(const Voice& v) {
    const Rendered& r = *v.samples;
    const auto want = static_cast<std::size_t>(v.position) + r.lead;
    if (want <= r.wanted.load()) return;
    r.wanted.store(want);
    // Both sides write before they read, so either the thread sees this want or this sees it waiting.
    if (waitingForVoices_.load() && want > r.ready.load(std::memory_order_acquire)) {
        { std::lock_guard<std::mutex> hold(jobsMutex_); }
        jobsChanged_.notify_one();
    }
}

std::pair<std::size_t, bool> SdlAudio::Available(const Rendered& r) {
    // `complete` first: once it is seen, `ready` is read at its final value.
    const bool complete = r.complete.load(std::memory_order_acquire);
    return {r.ready.load(std::memory_order_acquire), complete};
}

std::shared_ptr<const SdlAudio::Rendered> SdlAudio::SamplesOf(const AudioClip& clip) {
    auto& rendered = rendered_[&clip];
    if (rendered) return rendered;
    auto made = std::make_shared<Rendered>();
    rendered = made;
    if (!clip.samples.empty() || !clip.recipe) {
        // A copy the mixer can hold on to whatever happens to the clip.
        made->samples = std::make_unique_for_overwrite<float[]>(clip.samples.size());
        std::copy(clip.samples.begin(), clip.samples.end(), made->samples.get());
        made->ready.store(clip.samples.size(), std::memory_order_release);
        made->complete.store(true, std::memory_order_release);
        return rendered;
    }
    made->lead = static_cast<std::size_t>(std::max(clip.sampleRate, 1));
    made->wanted.store(made->lead, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(jobsMutex_);
        jobs_.push_back({made, clip.recipe, clip.sampleRate});
    }
    if (!synthesiser_.joinable()) synthesiser_ = std::thread([this] { Synthesise(); });
    jobsChanged_.notify_one();
    return rendered;
}

std::uint32_t SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    std::shared_ptr<const Rendered> samples = SamplesOf(clip);
    if (!tried_) OpenDevice();
    Voice v;
    v.samples = samples;
    v.step = static_cast<double>(clip.sampleRate) / rate_;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.done = false;
    Lock lock(device_);
    std::uint32_t id = next_++;
    if (next_ == 0) next_ = 1;
    voices_[id] = std::move(v);
    return id;
}

void SdlAudio::Stop(std::uint32_t voice) {
    Lock lock(device_);
    voices_.erase(voice);
}

void SdlAudio::SetVolume(std::uint32_t voice, float volume) {
    Lock lock(device_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SdlAudio::IsPlaying(std::uint32_t voice) const {
    Lock lock(device_);
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.done;
}

void SdlAudio::Advance(float seconds) {
    Lock lock(device_);
    if (!device_) {
        // Nothing is mixing: move the voices on by the frame's time ourselves.
        for (auto& [id, v] : voices_) {
            const auto [ready, complete] = Available(*v.samples);
            const double length = static_cast<double>(ready);
            v.position += seconds * rate_ * v.step;
            if (!complete) Want(v);
            if (!complete) {
                v.position = std::min(v.position, length);  // waits where the synthesis has got to
            } else if (v.position >= length) {
                if (v.loop && length > 0)
                    v.position = std::fmod(v.position, length);
                else
                    v.done = true;
            }
        }
    }
    std::erase_if(voices_, [](const auto& entry) { return entry.second.done; });
}

void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (auto& [id, v] : voices_) {
        const auto [ready, complete] = Available(*v.samples);
        if (!complete) Want(v);
        if (v.done || ready == 0) {
            v.done = v.done || complete;
            continue;
        }
        const float* s = v.samples->samples.get();
        const double length = static_cast<double>(ready);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!complete) break;  // caught up with the synthesis: wait in place
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                v.position -= length;
            }
            const float sample = s[static_cast<std::size_t>(v.position)] * v.volume;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += v.step;
        }
    }
    // Many voices at once may add past full scale: fold the peaks softly instead of clipping.
    for (int i = 0; i < frames * 2; ++i) {
        const float x = out[i];
        out[i] = std::fabs(x) <= 0.8f
                     ? x
                     : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
}

}  // namespace vl
