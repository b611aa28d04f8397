#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vl {

struct SpriteSheet;

// One picture of a sheet: its pixels in the sheet's atlas, where it is anchored, how big it is in the world.
struct Sprite {
    std::string name;
    const SpriteSheet* sheet = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // pixel rectangle in the sheet's atlas
    Vec2 pivot{0.5f, 0.5f};                   // 0..1 from the rectangle's bottom left
    float pixelsPerUnit = 32;
    int index = 0;  // place in the sheet
};

// All sprites of one resource, in the resource's order, and the RGBA pixels they share.
struct SpriteSheet {
    std::string path;
    std::vector<Sprite> sprites;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<std::uint32_t> pixels;  // RGBA8 packed as 0xRRGGBBAA, row 0 at the top
    std::uint64_t version = 0;          // unique per loaded sheet, for texture caches

    const Sprite* At(std::size_t i) const { return i < sprites.size() ? &sprites[i] : nullptr; }
    std::size_t size() const { return sprites.size(); }
};

// How a sprite is shaded: as drawn, or flat white (the hit flash).
enum class Material : std::uint8_t { Default, White };

}  // namespace vl
