#pragma once
#include <cstdint>

namespace vl {

// Frame time as the game sees it.
struct Time {
    float deltaTime = 0;  // seconds of this frame, times timeScale
    // Play runs this much faster (the game's animation speed); back to 1 at every scene load.
    float timeScale = 1;
    double time = 0;  // seconds since the engine started, summed frame times
    std::uint64_t frameCount = 0;
    std::uint64_t sceneFrame = 0;  // frames since the current scene loaded
};

}  // namespace vl
