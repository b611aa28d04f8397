#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Expected.hpp"
#include "platform/draw/TextLayout.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace vl {

class Engine;
class Input;
struct Screen;
class SdlRenderer;
class SdlDirtyPresenter;
class SdlGamepads;
struct DrawList;

// The desktop window: a resizable view of the logical screen, letterboxed to keep its shape,
// sharp on high-density displays. Feeds mouse, touch, keys and game controllers to the engine's
// input queue.
// Without a hardware GPU it draws in software and only what changed; VORLANS_PRESENTER=gpu or
// =dirty in the environment picks one way regardless.
class SdlWindow {
public:
    struct Options {
        std::string title = "Vorlans";
        int width = 1280, height = 720;  // the logical screen and the window's first size
        std::filesystem::path fontFile;
        bool fullscreen = false;
    };
    static Expected<std::unique_ptr<SdlWindow>> Open(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads the pending window events; false once the window was closed.
    bool PumpEvents(Input& input);
    // Draws the engine's scene and shows it, then waits out the rest of the display's frame.
    // A frame that looks exactly like the one on screen is not drawn again.
    void Present(const Engine& engine);
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    void ToggleFullscreen();
    // Seconds since the previous call, clamped so a stall cannot make things jump.
    float FrameTime();

    static constexpr float kMaxFrameTime = 1.0f / 20.0f;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlDirtyPresenter> presenter_;  // instead of the two above, without a GPU
    std::unique_ptr<SdlGamepads> gamepads_;
    int logicalW_ = 1280, logicalH_ = 720;
    std::uint64_t lastTick_ = 0;
    std::uint64_t framePeriod_ = 0;  // performance-counter ticks per display refresh
    std::uint64_t nextFrameAt_ = 0;  // when the next frame is due
    bool vsync_ = false;
    std::unique_ptr<DrawList> shown_;
    bool mustRedraw_ = true;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace vl
