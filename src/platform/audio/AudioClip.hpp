#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vl {

// A sound of the game, made by the game's synthesiser from a recipe in data.
struct AudioClip {
    std::string path;
    float duration = 0;     // seconds
    nlohmann::json recipe;  // what the synthesiser plays
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1; rendered when a backend needs sound
};

}  // namespace vl
