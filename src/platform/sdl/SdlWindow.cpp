#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Engine.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/sdl/SdlDirtyPresenter.hpp"
#include "platform/sdl/SdlGamepads.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace vl {

namespace {

// True when the "accelerated" renderer is a GL that rasterises on the CPU, as on a virtual
// display or a machine without a GPU driver: there every full-screen fill costs real time.
// On desktop Linux every GPU shows as a DRM device. Without one, any GL there is a software
// rasteriser, and finding that out by making a renderer costs a whole driver's start and its
// threads for the rest of the session.
bool WithoutGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        software && *software && *software != '0')
        return true;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    return true;
#else
    return false;
#endif
}

bool RendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer left its context current; GL_RENDERER names the rasteriser.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const std::string rasteriser(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (rasteriser.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

Expected<std::unique_ptr<SdlWindow>> SdlWindow::Open(const Options& options) {
    using Result = Expected<std::unique_ptr<SdlWindow>>;
    // Real pixels on Windows' scaled displays too, so the art stays sharp.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Result::Fail(std::string("cannot start SDL video: ") + SDL_GetError());
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->logicalW_ = options.width;
    w->logicalH_ = options.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return Result::Fail(std::string("cannot open the window: ") + SDL_GetError());
    const char* forced = std::getenv("VORLANS_PRESENTER");
    const std::string choice = forced ? forced : "";
    bool onlyChanges = choice == "dirty" || (choice != "gpu" && WithoutGpuDevice());
    if (!onlyChanges) {
        w->renderer_ =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (choice == "gpu") {
            if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
        } else if (!w->renderer_ || RendersInSoftware(w->renderer_)) {
            onlyChanges = true;
            if (w->renderer_) SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (onlyChanges) {
        auto presenter = SdlDirtyPresenter::ForWindow(w->window_, options.fontFile);
        if (!presenter) return Result::Fail(presenter.error());
        w->presenter_ = std::move(*presenter);
    } else {
        if (!w->renderer_) return Result::Fail(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(w->renderer_, &info);
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_RenderSetLogicalSize(w->renderer_, options.width, options.height);
        w->drawer_ = std::make_unique<SdlRenderer>(w->renderer_, options.fontFile);
    }

    int refresh = 60;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w->window_), &mode) == 0 &&
        mode.refresh_rate >= 30)
        refresh = mode.refresh_rate;
    w->framePeriod_ = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(refresh);
    w->lastTick_ = SDL_GetPerformanceCounter();
    return w;
}

SdlWindow::~SdlWindow() {
    gamepads_.reset();
    shown_.reset();
    presenter_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() {
    const bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    mustRedraw_ = true;
}

bool SdlWindow::PumpEvents(Input& input) {
    bool open = true;
    SDL_Event e;
    // The renderer has already moved mouse and finger positions into the logical screen
    // (fingers as 0..1 of its last pixel).
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(logicalW_ - 1), f.y * static_cast<float>(logicalH_ - 1)};
    };
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    // Starting the pads costs a look at every input device: the first frame does not wait for it.
    if (!gamepads_ && framesDrawn_ > 0) gamepads_ = std::make_unique<SdlGamepads>();
    while (SDL_PollEvent(&e)) {
        if (gamepads_ && gamepads_->Handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                mustRedraw_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events too; the mouse copies would tap twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int b = button(e.button.button);
                if (b < 0) break;
                const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.QueueMouseDown(b, at);
                else
                    input.QueueMouseUp(b, at);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.QueueMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
                input.QueueTouchBegin(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                input.QueueTouchMove(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger));
                break;
            case SDL_FINGERUP:
                input.QueueTouchEnd(static_cast<int>(e.tfinger.fingerId), fingerAt(e.tfinger));
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                    if (!e.key.repeat) ToggleFullscreen();
                    break;
                }
                if (e.key.repeat) break;
                if (k == SDLK_ESCAPE)
                    input.QueueKeyDown(Key::Escape);
                else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
                    input.QueueKeyDown(Key::Enter);
                else if (k == SDLK_SPACE)
                    input.QueueKeyDown(Key::Space);
                else if (k == SDLK_AC_BACK)
                    input.QueueKeyDown(Key::Back);
                else if (k == SDLK_TAB)
                    input.QueueKeyDown(Key::Tab);
                else if (k == SDLK_UP)
                    input.QueueKeyDown(Key::Up);
                else if (k == SDLK_DOWN)
                    input.QueueKeyDown(Key::Down);
                else if (k == SDLK_LEFT)
                    input.QueueKeyDown(Key::Left);
                else if (k == SDLK_RIGHT)
                    input.QueueKeyDown(Key::Right);
                else if (k == SDLK_i)
                    input.QueueKeyDown(Key::I);
                else if (k == SDLK_z)
                    input.QueueKeyDown(Key::Z);
                else if (k == SDLK_BACKSPACE)
                    input.QueueKeyDown(Key::Backspace);
                else if (k == SDLK_w)
                    input.QueueKeyDown(Key::W);
                else if (k == SDLK_a)
                    input.QueueKeyDown(Key::A);
                else if (k == SDLK_s)
                    input.QueueKeyDown(Key::S);
                else if (k == SDLK_d)
                    input.QueueKeyDown(Key::D);
                else if (k == SDLK_c)
                    input.QueueKeyDown(Key::C);
                else if (k == SDLK_e)
                    input.QueueKeyDown(Key::E);
                else if (k == SDLK_q)
                    input.QueueKeyDown(Key::Q);
                else if (k >= SDLK_0 && k <= SDLK_9)
                    input.QueueKeyDown(DigitKey(k - SDLK_0));
                else if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
                    input.QueueKeyDown(DigitKey(k - SDLK_KP_1 + 1));
                else if (k == SDLK_KP_0)
                    input.QueueKeyDown(Key::Digit0);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void SdlWindow::Present(const Engine& engine) {
    const Screen& screen = const_cast<Engine&>(engine).screen();
    if (screen.width != logicalW_ || screen.height != logicalH_) {
        logicalW_ = screen.width;
        logicalH_ = screen.height;
        if (renderer_) SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
    }
    auto list = std::make_unique<DrawList>(BuildDrawList(const_cast<Engine&>(engine).scene()));
    // A turn-based board is often still: showing the same picture again only burns the battery.
    if (mustRedraw_ || !shown_ || !SamePicture(*shown_, *list)) {
        if (presenter_) {
            presenter_->Present(*list, mustRedraw_ ? nullptr : shown_.get(), logicalW_, logicalH_);
        } else {
            drawer_->Draw(*list);
            SDL_RenderPresent(renderer_);
        }
        shown_ = std::move(list);
        mustRedraw_ = false;
        ++framesDrawn_;
    }
    // Without a working vsync (software drawing, some virtual displays) pace the loop ourselves
    // so an idle board does not spin a core.
    // Frames keep to a fixed schedule, so rounding each wait to milliseconds does not add up.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrameAt_ == 0 || now >= nextFrameAt_ + framePeriod_) {
        nextFrameAt_ = now + framePeriod_;  // the first frame, or after a stall: start afresh
        return;
    }
    if (nextFrameAt_ > now) {
        const std::uint64_t frequency = SDL_GetPerformanceFrequency();
        const std::uint64_t ms = ((nextFrameAt_ - now) * 1000 + frequency - 1) / frequency;
        // A working vsync already waited; sleeping then would only risk missing the next refresh.
        if (!vsync_ || ms >= 3) SDL_Delay(static_cast<Uint32>(vsync_ ? ms - 2 : ms));
    }
    nextFrameAt_ += framePeriod_;
}

float SdlWindow::FrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameTime)));
}

}  // namespace vl
