#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/CatchUpAudio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/EngineComponents.hpp"
#include "platform/data/Resources.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/TextLayout.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/Storage.hpp"

namespace vl {

struct EngineOptions {
    std::filesystem::path dataDir = VORLANS_DATA_DIR;
    std::unique_ptr<Storage> storage;    // none: a fresh temporary directory
    std::unique_ptr<AudioOutput> audio;  // none: headless state keeping
    Screen screen;
    // The font interface texts are laid out with; empty: the game's default font.
    std::filesystem::path fontFile;
    // Registers the game's component types beside the engine's own.
    std::function<void(ComponentRegistry&)> registerComponents;
    // The languages the player's system asks for, best first ("de_at", "de"); none: English.
    std::vector<std::string> systemLanguages;
    // Told the language every text is shown in, each time it is chosen ("de", "en").
    std::function<void(const std::string&)> languageShown;
    // The wall clock's millisecond (0-999); none: derived from game time, so runs repeat exactly.
    std::function<int()> clockMillisecond;
};

// The engine: the services every component reaches through `engine()`, and the frame loop.
// One call of Step is one frame, so a browser can drive the loop from its own callback.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Resources& resources() { return *resources_; }
    Storage& storage() { return *storage_; }
    AudioOutput& audio() { return *audio_; }
    Screen& screen() { return screen_; }
    const ComponentRegistry& components() const { return registry_; }
    const std::vector<std::string>& SystemLanguages() const { return systemLanguages_; }
    // Whether the data has a catalog for the language ("de").
    bool HasLanguage(const std::string& code);
    // Shows every text in the language ("de"; empty: English). A missing or damaged catalog shows
    // English, and its fault is in the log.
    void UseLanguage(const std::string& code);

    // Loads a scene by name before the next frame (outside a frame). False if it cannot be
    // loaded; the current scene then stays.
    bool LoadSceneNow(const std::string& name);
    // Runs one frame of the given duration.
    void Step(float deltaTime);
    // Asks for one more frame within this Step, unseen: a map coming back where it stood plays
    // its moves again at once. Play is exact at this frame length (moves land on their targets,
    // timers fire in the frame they reach their limit), so long frames keep the catching up short.
    // Sounds started from the request to the end of the Step are silent: they belong to the past.
    void RequestCatchUp() {
        catchUp_ = true;
        audio_->quiet = true;
    }
    static constexpr int CatchUpFrames = 200000;
    static constexpr float CatchUpFrameSeconds = 0.1f;

    // Replaces the persistent data directory (tools and tests choose theirs before play starts).
    void SetStorage(std::unique_ptr<Storage> storage) {
        if (storage) storage_ = std::move(storage);
    }
    // Counts scene loads, so a reload of the same scene is noticed too.
    std::uint64_t SceneLoads() const { return sceneLoads_; }

    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    int ClockMillisecond() const;

private:
    // What the components of the rooms below reach through their scene.
    void OfferServices(Services& services);

    ComponentRegistry registry_;
    Log log_;
    Time time_;
    Input input_;
    FocusTrail focusTrail_;
    Random random_;
    Screen screen_;
    std::unique_ptr<TextLayout> textLayout_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<CatchUpAudio> audio_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Scene> scene_;
    std::function<int()> clock_;
    std::vector<std::string> systemLanguages_;
    std::function<void(const std::string&)> languageShown_;
    void Frame(float deltaTime);

    bool quit_ = false;
    bool catchUp_ = false;
    std::uint64_t sceneLoads_ = 0;
};

}  // namespace vl
