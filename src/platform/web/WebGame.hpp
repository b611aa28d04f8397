#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Expected.hpp"
#include "platform/input/PadReader.hpp"
#include "platform/web/ScreenFit.hpp"

namespace vl {

class ComponentRegistry;
class Engine;
class WebAudio;
class WebRenderer;
struct DrawList;

// The browser game: the page's canvas, its touches and mouse, Web Audio, saves in IndexedDB,
// and the engine, advanced one frame per animation callback of the browser.
class WebGame {
public:
    struct Options {
        std::filesystem::path dataDir = "/data";
        std::filesystem::path saveDir = "/save";
        std::filesystem::path fontFile = "/font/Font.ttf";
        std::string canvas = "#canvas";
        std::string scene = "TitleScreen";
        std::function<void(ComponentRegistry&)> registerComponents;
    };
    static Expected<std::unique_ptr<WebGame>> Start(Options options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Hands the game to the browser's frame loop, which keeps it until the game asks to end.
    static void Run(std::unique_ptr<WebGame> game);
    // One frame at the browser's clock (milliseconds): size, the engine's step, drawing if changed.
    bool RunOneFrame(double nowMs);

    Engine& engine() { return *engine_; }
    const ScreenFit& fit() const { return fit_; }
    // A logical screen point as CSS pixels of the canvas, for the page and its tests.
    Vec2 ToCss(Vec2 logical) const;
    long FramesDrawn() const { return framesDrawn_; }
    std::size_t LastQuads() const;

private:
    WebGame() = default;
    void FitCanvas();
    void ListenToInput();
    void StopListening();
    // Pads are looked at once a frame: the browser does not send their presses as events.
    void ReadPads();
    Vec2 RealPerCss() const;
    Vec2 ToLogical(float cssX, float cssY) const;

    std::string canvas_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WebRenderer> renderer_;
    WebAudio* audio_ = nullptr;  // the engine's audio output, which it owns
    std::unique_ptr<DrawList> shown_;
    ScreenFit fit_;
    int askedWidth_ = 0, askedHeight_ = 0;  // the canvas size last set
    int pixelWidth_ = 0, pixelHeight_ = 0;  // its drawing buffer
    double cssWidth_ = 0, cssHeight_ = 0;
    double lastMs_ = -1;
    long framesDrawn_ = 0;
    long framesRun_ = 0;  // since the first was drawn
    bool mustRedraw_ = true;
    bool contextLost_ = false;
    PadReader pads_;
    int padsSeen_ = 0;  // the length of the browser's pad list at the last look
};

}  // namespace vl
