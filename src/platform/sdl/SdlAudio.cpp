#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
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

SdlAudio::Window::Window(std::size_t samples, std::atomic<std::size_t>& bytes)
    : ring(std::make_unique_for_overwrite<float[]>(samples)), mask(samples - 1), counter(bytes) {
    counter += samples * sizeof(float);
}

SdlAudio::Window::~Window() {
    counter -= (mask + 1) * sizeof(float);
}

// A clip being made, or a voice's window being kept filled, and how far it has got.
struct SdlAudio::Stream {
    std::shared_ptr<Rendered> target;
    std::weak_ptr<Window> window;
    std::optional<RecipeStream> recipe;
    std::size_t made = 0;
    std::size_t end = 0;   // a clip's samples to make
    std::size_t head = 0;  // a window's clip: the start it skips on every lap
};

namespace {
constexpr std::size_t kSlice = 4096;  // about 0.1 s: quick to make, long to play
}

// Every clip being made gets a slice in turn, so a long track does not hold back the first
// sound of an effect played after it.
void SdlAudio::Synthesise() {
    std::list<Stream> making;
    std::vector<float> scratch(kSlice);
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
            Stream s{std::move(job.target), job.window, std::nullopt, 0, 0, 0};
            auto opened = RecipeStream::Open(*job.recipe, job.sampleRate);
            if (opened) s.recipe.emplace(std::move(*opened));
            if (s.target) {
                s.end = s.recipe ? s.recipe->Length() : 0;
                if (job.end) s.end = std::min(s.end, job.end);
                s.target->samples = std::make_unique_for_overwrite<float[]>(s.end);
            } else if (auto w = s.window.lock()) {
                if (!s.recipe) w->failed.store(true, std::memory_order_release);
                s.head = job.end;
                s.made = w->made.load(std::memory_order_relaxed);
            }
            making.push_back(std::move(s));
        }
        for (auto it = making.begin(); it != making.end();) {
            if (!it->target) {
                it = FillWindow(*it, scratch.data()) ? std::next(it) : making.erase(it);
                continue;
            }
            Rendered& r = *it->target;
            const std::size_t length = it->end;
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

// A slice more of a voice's window, if the voice wants it and has played far enough to leave room.
// False once the window is done with: its voice is gone, or the whole clip is made for a voice
// that plays it once.
bool SdlAudio::FillWindow(Stream& s, float* scratch) {
    std::shared_ptr<Window> w = s.window.lock();
    if (!w || !s.recipe) return false;
    const std::size_t length = s.recipe->Length();
    if (!w->loop && s.made >= length) return false;
    const std::size_t limit =
        std::min(w->wanted.load(), w->played.load(std::memory_order_acquire) + w->mask + 1);
    if (s.made >= limit) return true;
    const std::size_t lapStart = s.made / length * length, at = s.made - lapStart;
    const std::size_t count = std::min({kSlice, length - at, limit - s.made});
    s.recipe->Render(at, count, scratch);
    const std::size_t slot = s.made & w->mask, first = std::min(count, w->mask + 1 - slot);
    std::copy(scratch, scratch + first, w->ring.get() + slot);
    std::copy(scratch + first, scratch + count, w->ring.get());
    s.made += count;
    // The next lap's start is the clip's own.
    if (w->loop && s.made - lapStart == length) s.made += std::min(s.head, length);
    w->made.store(s.made, std::memory_order_release);
    return true;
}

bool SdlAudio::HasWork(const std::list<Stream>& making) const {
    return std::any_of(making.begin(), making.end(), [](const Stream& s) {
        if (!s.target) {
            std::shared_ptr<Window> w = s.window.lock();
            if (!w || !s.recipe) return true;  // to be dropped
            if (!w->loop && s.made >= s.recipe->Length()) return true;
            return s.made < std::min(w->wanted.load(), w->played.load() + w->mask + 1);
        }
        return s.made >= s.end || s.made < s.target->wanted.load();
    });
}

void SdlAudio::Wake(std::size_t want, std::size_t ready) {
    // Both sides write before they read, so either the thread sees this want or this sees it waiting.
    if (waitingForVoices_.load() && want > ready) {
        { std::lock_guard<std::mutex> hold(jobsMutex_); }
        jobsChanged_.notify_one();
    }
}

void SdlAudio::Want(const Voice& v) {
    const Rendered& r = *v.samples;
    if (v.window) {
        Window& w = *v.window;
        const std::size_t want = w.played.load(std::memory_order_relaxed) + r.lead;
        if (want <= w.wanted.load()) return;
        w.wanted.store(want);
        Wake(want, w.made.load(std::memory_order_acquire));
        if (r.complete.load(std::memory_order_acquire)) return;
    }
    const auto want = static_cast<std::size_t>(v.position) + r.lead;
    if (want <= r.wanted.load()) return;
    r.wanted.store(want);
    Wake(want, r.ready.load(std::memory_order_acquire));
}

std::pair<std::size_t, bool> SdlAudio::Available(const Rendered& r) {
    // `complete` first: once it is seen, `ready` is read at its final value.
    const bool complete = r.complete.load(std::memory_order_acquire);
    return {r.ready.load(std::memory_order_acquire), complete};
}

std::size_t SdlAudio::Reach(const Voice& v) {
    const Rendered& r = *v.samples;
    const auto at = static_cast<std::size_t>(v.position);
    const std::size_t ready = r.ready.load(std::memory_order_acquire);
    if (at < r.head && ready < r.head) return ready;  // the start is still being made
    const std::size_t lapStart = v.lap * r.length;
    const std::size_t made = v.window->made.load(std::memory_order_acquire);
    return std::max(made > lapStart ? std::min(made - lapStart, r.length) : 0, r.head);
}

// At a long clip's end a looping voice starts its next lap and any other is done (false).
bool SdlAudio::ComeRound(Voice& v, double length) {
    if (v.position < length) return true;
    if (!v.loop) {
        v.done = true;
        return false;
    }
    v.position -= length;
    ++v.lap;
    return true;
}

// A long clip whose start could not be made, or whose recipe failed, has nothing to play.
bool SdlAudio::Silent(const Voice& v) {
    const auto [ready, complete] = Available(*v.samples);
    return v.window->failed.load(std::memory_order_acquire) || (complete && ready == 0);
}

void SdlAudio::MoveStreamed(Voice& v, double samples) {
    const auto length = static_cast<double>(v.samples->length);
    if (Silent(v)) v.done = true;
    while (!v.done) {
        if (!ComeRound(v, length)) break;
        const auto reach = static_cast<double>(Reach(v));
        if (samples <= 0 || reach <= v.position) break;
        const double step = std::min(samples, reach - v.position);
        v.position += step;
        samples -= step;
        if (reach < length && v.position >= reach) break;  // waits where the synthesis has got to
    }
    v.window->played.store(v.lap * v.samples->length + static_cast<std::size_t>(v.position),
                           std::memory_order_release);
}

void SdlAudio::MixStreamed(Voice& v, float* out, int frames) {
    const Rendered& r = *v.samples;
    Window& w = *v.window;
    if (Silent(v)) {
        v.done = true;
        return;
    }
    const std::size_t headReady = r.ready.load(std::memory_order_acquire);
    const float* head = r.samples.get();
    const std::size_t made = w.made.load(std::memory_order_acquire);
    const auto length = static_cast<double>(r.length);
    for (int i = 0; i < frames; ++i) {
        if (!ComeRound(v, length)) break;
        const auto at = static_cast<std::size_t>(v.position);
        float sample;
        if (at < r.head) {
            if (at >= headReady) break;  // caught up with the synthesis: wait in place
            sample = head[at];
        } else {
            const std::size_t n = v.lap * r.length + at;
            if (n >= made) break;
            sample = w.ring[n & w.mask];
        }
        sample *= v.volume;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        v.position += v.step;
    }
    w.played.store(v.lap * r.length + static_cast<std::size_t>(v.position), std::memory_order_release);
    Want(v);
}

std::shared_ptr<const SdlAudio::Rendered> SdlAudio::SamplesOf(const AudioClip& clip) {
    auto& rendered = rendered_[&clip];
    if (rendered) return rendered;
    auto made = std::make_shared<Rendered>();
    if (!clip.samples.empty() || !clip.recipe) {
        // A copy the mixer can hold on to whatever happens to the clip.
        made->samples = std::make_unique_for_overwrite<float[]>(clip.samples.size());
        std::copy(clip.samples.begin(), clip.samples.end(), made->samples.get());
        made->bytes = clip.samples.size() * sizeof(float);
        made->ready.store(clip.samples.size(), std::memory_order_release);
        made->complete.store(true, std::memory_order_release);
        rendered = made;
        return rendered;
    }
    const int rate = std::max(clip.sampleRate, 1);
    made->lead = SampleCount(1.5f, rate);
    made->wanted.store(made->lead, std::memory_order_relaxed);
    made->length = SampleCount(clip.duration, rate);
    made->streamed = made->length > SampleCount(kStreamAboveSeconds, rate);
    // Room for the lead and a slice being made, and a slice to spare.
    made->window = std::bit_ceil(made->lead + 2 * kSlice);
    made->head = made->streamed ? SampleCount(kHeadSeconds, rate) : made->length;
    made->bytes = made->head * sizeof(float);
    rendered = made;
    {
        std::lock_guard<std::mutex> hold(jobsMutex_);
        jobs_.push_back({made, {}, clip.recipe, clip.sampleRate, made->streamed ? made->head : 0});
    }
    if (!synthesiser_.joinable()) synthesiser_ = std::thread([this] { Synthesise(); });
    jobsChanged_.notify_one();
    return rendered;
}

std::size_t SdlAudio::PlayedSamples(std::uint32_t voice) const {
    Lock lock(device_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    const std::size_t length = v.window ? v.samples->length : v.samples->ready.load();
    return v.lap * length + static_cast<std::size_t>(v.position);
}

std::size_t SdlAudio::SampleBytes() const {
    std::size_t bytes = windowBytes_.load();
    for (const auto& [clip, r] : rendered_)
        bytes += r->bytes;
    return bytes;
}

std::size_t SdlAudio::StreamedBytes() const {
    std::size_t bytes = windowBytes_.load();
    for (const auto& [clip, r] : rendered_)
        if (r->streamed) bytes += r->bytes;
    return bytes;
}

std::uint32_t SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    std::shared_ptr<const Rendered> samples = SamplesOf(clip);
    if (!tried_) OpenDevice();
    Voice v;
    v.samples = samples;
    if (samples->streamed) {
        v.window = std::make_shared<Window>(samples->window, windowBytes_);
        v.window->loop = loop;
        v.window->made.store(samples->head, std::memory_order_relaxed);
        v.window->wanted.store(samples->head, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> hold(jobsMutex_);
            jobs_.push_back({nullptr, v.window, clip.recipe, clip.sampleRate, samples->head});
        }
        jobsChanged_.notify_one();
    }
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
            if (v.window) {
                MoveStreamed(v, seconds * rate_ * v.step);
                Want(v);
                continue;
            }
            const auto [ready, complete] = Available(*v.samples);
            const double length = static_cast<double>(ready);
            v.position += seconds * rate_ * v.step;
            if (!complete) Want(v);
            if (!complete) {
                v.position = std::min(v.position, length);  // waits where the synthesis has got to
            } else if (v.position >= length) {
                if (v.loop && length > 0) {
                    v.lap += static_cast<std::size_t>(v.position / length);
                    v.position = std::fmod(v.position, length);
                } else
                    v.done = true;
            }
        }
    }
    std::erase_if(voices_, [](const auto& entry) { return entry.second.done; });
}

void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (auto& [id, v] : voices_) {
        if (v.window) {
            if (!v.done) MixStreamed(v, out, frames);
            continue;
        }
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
                ++v.lap;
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
