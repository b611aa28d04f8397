#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace vl {

// A sound of the game, made by the game's synthesiser from a recipe in data.
struct AudioClip {
    std::string path;
    float duration = 0;                            // seconds
    std::shared_ptr<const nlohmann::json> recipe;  // what the synthesiser plays; none for plain samples
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1; rendered when a backend needs sound
};

}  // namespace vl
