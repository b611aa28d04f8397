#include "platform/sdl/SdlGame.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Engine.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/storage/DirectoryStorage.hpp"

namespace vl {

// A relative path in either variable is passed over, as it would depend on the working directory.
// Only the last resort is relative.
std::filesystem::path UserDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "vorlans";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "vorlans";
    if (char* pref = SDL_GetPrefPath("Vorlans", "vorlans")) {
        // SDL allocated the string, so it is copied into the path before being freed.
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return "vorlans-data";
}

namespace {

// With the error code, a folder that is missing or cannot be examined counts as "no" instead of
// throwing.
bool HoldsGameData(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

std::filesystem::path GameDataDir() {
    // Taken as it is, without looking for `scenes`, unlike the folders tried below.
    if (const char* dir = std::getenv("VORLANS_DATA"); dir && *dir) return dir;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path programDir(base);
        SDL_free(base);
        for (const char* relative : {VORLANS_INSTALLED_DATA, "data"})
            if (const std::filesystem::path dir = (programDir / relative).lexically_normal();
                HoldsGameData(dir))
                return dir;
    }
    return VORLANS_DATA_DIR;
}

Expected<std::unique_ptr<SdlGame>> SdlGame::Start(Options options) {
    using Result = Expected<std::unique_ptr<SdlGame>>;
    std::unique_ptr<SdlGame> game(new SdlGame());
    game->frameLimit_ = options.frameLimit;
    EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.storage =
        std::make_unique<DirectoryStorage>(options.storageDir.empty() ? UserDataDir() : options.storageDir);
    engineOptions.registerComponents = std::move(options.registerComponents);
    engineOptions.clockMillisecond = [] { return static_cast<int>(SDL_GetTicks64() % 1000); };
    engineOptions.systemLanguages = SystemLanguages([](const char* name) { return std::getenv(name); });

    SdlWindow::Options windowOptions;
    windowOptions.width = engineOptions.screen.width;
    windowOptions.height = engineOptions.screen.height;
    windowOptions.fontFile = DefaultFontFile(options.dataDir);
    windowOptions.fullscreen = options.fullscreen;
    auto window = SdlWindow::Open(windowOptions);
    if (!window) return Result::Fail(window.error());
    game->window_ = std::move(*window);
    auto audio = std::make_unique<SdlAudio>();
    audio->HoldSynthesis();  // until the first frame is shown
    engineOptions.audio = std::move(audio);
    game->engine_ = std::make_unique<Engine>(std::move(engineOptions));
    // Data faults found as a scene wakes and saves that fail are only ever seen here.
    game->engine_->log().SetSink(
        [](const std::string& line) { std::fprintf(stderr, "vorlans: %s\n", line.c_str()); });
    // The reason has been printed with the log.
    if (!game->engine_->LoadSceneNow(options.scene))
        return Result::Fail("cannot load the scene " + options.scene);
    return game;
}

SdlGame::~SdlGame() {
    // The sound is reached through the engine, so it must be silenced before the engine is reset.
    // `engine_` is null when Start failed early.
    auto* audio = engine_ ? dynamic_cast<SdlAudio*>(&engine_->audio()) : nullptr;
    const bool leaveAudio = endsWithTheProcess_ && audio && audio->HasDevice();
    if (leaveAudio) audio->LeaveDeviceToExit();
    engine_.reset();
    window_.reset();
    // SDL_Quit would close the sound device after all.
    if (!leaveAudio) SDL_Quit();
}

bool SdlGame::RunOneFrame() {
    if (!window_->PumpEvents(engine_->input())) return false;
    const float seconds = window_->FrameTime();
    // Loading is not play time: as in the browser, the first frame shows the scene as it starts
    // (under its fade-in's full black).
    engine_->Step(frames_ == 0 ? 0.0f : seconds);
    window_->Present(*engine_);
    ++frames_;
    if (frameLimit_ > 0 && frames_ >= frameLimit_) return false;
    if (engine_->QuitRequested()) return false;
    // The first frame is the scene's fade at full black; once the second shows the scene itself,
    // the music may be made.
    if (frames_ == 2)
        if (auto* audio = dynamic_cast<SdlAudio*>(&engine_->audio())) audio->ResumeSynthesis();
    return true;
}

}  // namespace vl
