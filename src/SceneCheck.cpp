/*
 * Loads one scene in a throwaway engine, runs a single frame of a sixtieth of a second, and sorts
 * what the engine logged into errors and warnings by the prefix of each line. Storage is in
 * memory, and the current Game is set aside during the run and put back afterwards. A separate
 * listing derives scene names from the file names in the data folder.
 */
#include "SceneCheck.hpp"

#include <algorithm>
#include <memory>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

bool StartsWith(const std::string& line, std::string_view head) {
    return line.compare(0, head.size(), head) == 0;
}

}  // namespace

SceneCheckReport CheckScene(const std::filesystem::path& dataDir, const std::string& scene) {
    SceneCheckReport report{scene, {}, {}};
    EngineOptions options;
    options.dataDir = dataDir;
    options.storage = std::make_unique<MemoryStorage>();
    options.registerComponents = RegisterGameComponents;
    // The check must not play on with a run of the player's, nor leave one behind.
    std::unique_ptr<Game> outer = std::move(Game::current);
    {
        // The inner scope destroys the engine before Game::current is restored, so whatever its
        // teardown does to the current game cannot reach the one set aside.
        Engine engine(std::move(options));
        if (engine.LoadSceneNow(scene)) engine.Step(1.0f / 60.0f);
        for (const std::string& line : engine.log().TakeNew()) {
            if (StartsWith(line, "Data error: "))
                report.errors.push_back(line.substr(12));
            else if (StartsWith(line, "Data warning: "))
                report.warnings.push_back(line.substr(14));
            else if (StartsWith(line, "Scene \""))
                report.errors.push_back(line);
        }
    }
    Game::current = std::move(outer);
    // A refused scene's reason is logged once as a data error and once with the scene's name.
    std::vector<std::string> unique;
    // Of two messages where one contains the other, the first logged stays: after "a: b: bad", a
    // line ending in "a: b: bad" is dropped.
    for (std::string& e : report.errors)
        if (std::none_of(unique.begin(), unique.end(), [&](const std::string& u) {
                return u.find(e) != std::string::npos || e.find(u) != std::string::npos;
            }))
            unique.push_back(std::move(e));
    report.errors = std::move(unique);
    return report;
}

std::vector<std::string> SceneNames(const std::filesystem::path& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    constexpr std::string_view kEnding = ".scene.json";
    // With ec, a folder that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "scenes", ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > kEnding.size() && file.ends_with(kEnding))
            names.push_back(file.substr(0, file.size() - kEnding.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vl
