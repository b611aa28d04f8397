#pragma once
#include <exception>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace vl::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace vl::co
#else
// The browser build's standard library still keeps coroutines under std::experimental.
#include <experimental/coroutine>
namespace vl::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace vl::co
#endif

namespace vl {

// Awaited inside a routine: resume once that many seconds of game time have passed.
struct WaitSeconds {
    float seconds = 0;
};
// Awaited inside a routine: resume in the next frame.
struct NextFrame {};

// A routine of a component that waits some seconds or one frame and resumes, run by the
// scene after the frame steps. It runs to its first wait as soon as it is started, and it
// is dropped with its owner's object.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float seconds = 0;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        co::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        co::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    promise_type& Promise() const { return handle_.promise(); }
    void Resume() {
        if (!Done()) handle_.resume();
    }

private:
    explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    co::coroutine_handle<promise_type> handle_;
};

}  // namespace vl
