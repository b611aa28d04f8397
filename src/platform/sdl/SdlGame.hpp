#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Expected.hpp"

namespace vl {

class ComponentRegistry;
class Engine;
class SdlWindow;

// The desktop game: the window, the sound and the engine, advanced one frame per call so a
// browser's animation callback can drive it the same way as the desktop loop.
class SdlGame {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path storageDir;  // empty: the user's data directory
        std::string scene = "TitleScreen";
        long frameLimit = 0;  // quit after this many frames; 0: run until closed
        bool fullscreen = false;
        std::function<void(ComponentRegistry&)> registerComponents;
    };
    static Expected<std::unique_ptr<SdlGame>> Start(Options options);
    ~SdlGame();
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    // One frame: events, the engine's step, drawing. False once the game should end.
    bool RunOneFrame();
    Engine& engine() { return *engine_; }
    // The process ends as soon as this game does. Everything still closes in order, the saves
    // included, but the sound device is only silenced and left for the system to close:
    // closing it would wait for SDL to drain its buffers.
    void EndsWithTheProcess() { endsWithTheProcess_ = true; }

private:
    SdlGame() = default;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Engine> engine_;
    long frameLimit_ = 0;
    long frames_ = 0;
    bool endsWithTheProcess_ = false;
};

// Where saves go: $XDG_DATA_HOME/vorlans, else ~/.local/share/vorlans, else SDL's choice.
std::filesystem::path UserDataDir();

// Where the game's data is: $VORLANS_DATA when set (for development), else the installed copy
// beside the program (share/vorlans/data under its prefix, or data/ next to it), else the source
// tree's data folder it was built from. Independent of the working directory.
std::filesystem::path GameDataDir();

}  // namespace vl
