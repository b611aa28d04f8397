#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace vl {

struct DrawList;
struct DrawItem;
struct SpriteSheet;
struct Color;

// Draws a DrawList with an SDL renderer: sheets become textures (and a white copy for the
// flash material), texts come from a TrueType font. Shared by the window and the screenshots.
class SdlRenderer {
public:
    // Texts are skipped if the font cannot be opened.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's background and draws its items in order (does not present).
    void Draw(const DrawList& list);

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SheetTextures {
        Texture normal, white;
    };
    struct TextTexture {
        Texture texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Fonts;

    SheetTextures* TexturesOf(const SpriteSheet& sheet);
    void DrawSprite(const DrawItem& item);
    void DrawFill(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void ClearTo(const Color& background);

    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::uint64_t, SheetTextures> sheets_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace vl
