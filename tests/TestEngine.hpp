#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"

namespace vl::test {

// An engine on the game's own data, headless, with every game component registered.
inline std::unique_ptr<Engine> MakeEngine(std::filesystem::path dataDir = VORLANS_DATA_DIR) {
    EngineOptions options;
    options.dataDir = std::move(dataDir);
    options.registerComponents = RegisterGameComponents;
    return std::make_unique<Engine>(std::move(options));
}

inline void RunFrames(Engine& engine, int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i)
        engine.Step(dt);
}

// True when any log line contains the text.
inline bool LogHas(const Engine& engine, const std::string& text) {
    for (const std::string& line : const_cast<Engine&>(engine).log().All())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vl::test
