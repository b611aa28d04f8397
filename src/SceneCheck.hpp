#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vl {

// What checking a scene without playing it found: the faults that stop it from loading or
// show as it wakes, and the warnings, each "file: place: reason" as the log has it.
struct SceneCheckReport {
    std::string scene;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Loads the scene from the data folder in an engine of its own, as the game would, wakes it
// and runs its first frame, and reports what its data is faulted with.
SceneCheckReport CheckScene(const std::filesystem::path& dataDir, const std::string& scene);

// The scene names of every scene file in the data folder, sorted.
std::vector<std::string> SceneNames(const std::filesystem::path& dataDir);

}  // namespace vl
