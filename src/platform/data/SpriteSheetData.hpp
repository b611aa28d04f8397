#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Expected.hpp"
#include "platform/draw/Sprite.hpp"

namespace vl {

// Reads a sprite sheet drawn as text: a palette of one-character colour keys (or, through
// Resources, the path of a shared palette file) and, per sprite,
// rows of those keys ('.' and ' ' are clear). Sprites are packed side by side into one atlas.
//   {"pixelsPerUnit": 32, "pivot": [0.5, 0], "palette": {"k": "#202020"},
//    "sprites": [{"name": "knightSheet_0", "rows": ["..k..", ".kkk."]}]}
Expected<SpriteSheet> ReadSpriteSheet(const nlohmann::json& data, const std::string& file);

}  // namespace vl
