/*
 * Builds the services that components reach through the engine and runs the frame loop. The
 * constructor makes them in order of need, the scene last, and offers them to it. Step runs one
 * visible frame and then unseen ones for as long as each asks for another. Frame moves time,
 * input, the scene and sound on in a fixed order, and loads a requested scene at its very end.
 */
#include "platform/Engine.hpp"

#include <cmath>

#include "platform/data/Spawner.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/storage/MemoryStorage.hpp"

namespace vl {

Engine::Engine(EngineOptions options)
    : screen_(options.screen),
      textLayout_(std::make_unique<TextLayout>(options.fontFile.empty() ? DefaultFontFile(options.dataDir)
                                                                        : options.fontFile)),
      storage_(std::move(options.storage)),
      audio_(std::make_unique<CatchUpAudio>(options.audio ? std::move(options.audio)
                                                          : std::make_unique<HeadlessAudio>())),
      clock_(std::move(options.clockMillisecond)),
      systemLanguages_(std::move(options.systemLanguages)),
      languageShown_(std::move(options.languageShown)) {
    // A bare pointer: textLayout_ stays the owner.
    screen_.textLayout = textLayout_.get();
    textLayout_->SetMissingGlyphWarning([this](const std::string& line) { log_.Write(line); });
    RegisterEngineComponents(registry_);
    if (options.registerComponents) options.registerComponents(registry_);
    if (!storage_) storage_ = std::make_unique<MemoryStorage>();
    // Picking a language below asks resources_ for its list and catalog, so it must exist by then.
    resources_ = std::make_unique<Resources>(options.dataDir, registry_, log_);
    // Texts follow the system's language until the game's settings say otherwise.
    UseLanguage(
        PickLanguage("", systemLanguages_, [this](const std::string& code) { return HasLanguage(code); }));
    scene_ = std::make_unique<Scene>(*this, time_);
    OfferServices(scene_->services());
}

bool Engine::HasLanguage(const std::string& code) {
    for (const Resources::Language& l : resources_->Languages())
        if (l.code == code) return true;
    return false;
}

void Engine::UseLanguage(const std::string& code) {
    // No catalog means English, whether none was asked for or it could not be had.
    screen_.catalog = code.empty() ? nullptr : resources_->LanguageCatalog(code);
    if (languageShown_) languageShown_(screen_.catalog ? screen_.catalog->Code() : "en");
}

void Engine::OfferServices(Services& services) {
    services.Offer(static_cast<AudioOutput&>(*audio_));
    services.Offer(screen_);
    services.Offer(*resources_);
    services.Offer(log_);
    services.Offer<NamedOperations>(registry_);
    registry_.OfferServicesTo(services);
}

Engine::~Engine() {
    scene_.reset();  // objects go before the resources they show
}

bool Engine::LoadSceneNow(const std::string& name) {
    std::string why;
    // Looked up before anything is cleared, so a name that fails leaves the current scene running.
    const SceneDesc* desc = resources_->SceneByName(name, &why);
    if (!desc) {
        log_.Write("Scene \"" + name + "\" cannot be loaded: " + why);
        return false;
    }
    scene_->ClearForLoad();
    focusTrail_.recent.clear();
    scene_->SetName(name);
    time_.sceneFrame = 0;
    // A time scale set by the old scene must not carry over into the new one.
    time_.timeScale = 1;
    ++sceneLoads_;
    SpawnScene(*scene_, *desc);
    return true;
}

void Engine::Step(float deltaTime) {
    catchUp_ = false;
    Frame(deltaTime);
    // The flag is cleared before each frame, so every one has to ask again. The limit stops a
    // request that never ends after 200000 frames, 20000 seconds of play at time scale 1.
    for (int n = 0; catchUp_ && n < CatchUpFrames; ++n) {
        catchUp_ = false;
        Frame(CatchUpFrameSeconds);
    }
    audio_->quiet = false;
    catchUp_ = false;
}

void Engine::Frame(float deltaTime) {
    // A frame with an unusable duration still runs, but no time passes in it.
    if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
    // Sound keeps the wall clock's pace; play follows the time scale.
    const float realDelta = deltaTime;
    if (std::isfinite(time_.timeScale) && time_.timeScale > 0) deltaTime *= time_.timeScale;
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;
    ++time_.sceneFrame;
    input_.BeginFrame();
    HandleInterfacePointer(*scene_, input_);
    HandleInterfaceKeys(*scene_, input_, focusTrail_);
    // Cleared first, so a frame without a tap or a main camera does not keep the last tap.
    input_.SetTapInView(std::nullopt);
    if (const std::optional<Vec2> tap = input_.WorldTap())
        if (const Camera* camera = Camera::Main(*scene_)) input_.SetTapInView(camera->ScreenToWorld(*tap));
    scene_->RunStarts();
    scene_->RunUpdates();
    scene_->RunTimers();
    audio_->Advance(realDelta);
    scene_->EndFrame();
    // Loading clears the scene, so it waits until no component of it is running.
    if (auto load = scene_->TakePendingLoad()) LoadSceneNow(*load);
}

int Engine::ClockMillisecond() const {
    if (clock_) return clock_() % 1000;
    // The millisecond within the current second: 12.345 s of play gives 345.
    return static_cast<int>(std::fmod(time_.time * 1000.0, 1000.0));
}

}  // namespace vl
