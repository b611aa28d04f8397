#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace vl {

class Engine;
class SdlRenderer;

// Draws frames into memory with SDL's software renderer and the game's own drawing code, so
// screenshots need no display. The logical screen is letterboxed into the picture's size.
class SdlOffscreen {
public:
    static Expected<std::unique_ptr<SdlOffscreen>> Create(int width, int height,
                                                          std::filesystem::path fontFile);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    void Draw(Engine& engine);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The last frame as 0xRRGGBBAA, row 0 at the top.
    std::vector<std::uint32_t> Pixels() const;
    // Writes the last frame as a PNG; the error text or "".
    std::string WritePng(const std::filesystem::path& file) const;

private:
    SdlOffscreen() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    int width_ = 0, height_ = 0;
};

}  // namespace vl
