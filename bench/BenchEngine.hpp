#pragma once
#include <memory>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"

namespace vl::bench {

// An engine on the game's own data, headless, with every game component registered.
inline std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.registerComponents = RegisterGameComponents;
    return std::make_unique<Engine>(std::move(options));
}

}  // namespace vl::bench
