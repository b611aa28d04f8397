#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/OpaqueRows.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace vl {

struct DrawList;
struct DrawItem;
struct ShownItems;
struct SpriteSheet;
struct Color;
struct PixelRect;
struct Rect;
struct OutputCover;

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
    // Redraws only inside `areas` (logical pixels): each is filled with the background and gets,
    // clipped to it, every item that reaches into it. Does not present.
    void DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas);
    // A software renderer rounds a clipped stretch differently from a whole one, which would leave
    // seams where a partial redraw cuts through a picture, and SDL's software rotation misplaces
    // pictures in a letterboxed view. Stretching, mirroring and turning each picture once in a
    // texture of its own and copying that unstretched makes every pixel independent of the clip.
    void SetExactStretch(bool on) { exactStretch_ = on; }
    // In exact-stretch mode, pictures go straight onto `target`, the surface the renderer draws on,
    // when one logical pixel is one of its pixels: from run-length coded copies, whose clear runs
    // SDL skips and whose opaque runs it copies whole, about twice as fast as the renderer blends
    // them. Null: everything through the renderer.
    void SetDirectTarget(SDL_Surface* target) { direct_ = target; }
    // Where a text item's pixels land, in logical pixels, all its wrapped lines (nothing when it
    // draws nothing). Renders it if it is not kept yet, as drawing would.
    Rect MeasureText(const DrawItem& item);
    // Where the last frame put an unchanged item's opaque pixels on the output, whose view starts at
    // output pixel (viewX, viewY): false unless it is a picture copied unturned and opaque, exactly
    // as drawn, from a copy kept since.
    bool CoverOf(const DrawItem& item, int viewX, int viewY, OutputCover& out);
    // The pixels kept in rendered texts and in prepared copies (four bytes each).
    long long KeptPixels() const { return textPixels_ + preparedPixels_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct SheetTextures {
        Texture normal, white;  // the white copy is made the first time a flash needs it
        std::uint64_t normalId = 0, whiteId = 0;
        // Whether a part of the sheet (x, y, width, height packed 16 bits each) lets nothing through.
        std::unordered_map<std::uint64_t, bool> opaqueParts;
    };
    struct TextTexture {
        Texture texture;
        std::uint64_t id = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        long long Pixels() const { return static_cast<long long>(width) * height; }
    };
    // A part of a texture (known by its id, never reused) stretched to a size in output pixels,
    // tinted (0xRRGGBBAA), then mirrored and turned about a point of it.
    struct PreparedKey {
        std::uint64_t id;
        int srcX, srcY, srcW, srcH, w, h;
        int flip;
        std::uint32_t tint;
        float angle, centerX, centerY;
        bool direct = false;  // a surface to draw straight onto the target, not a texture
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedKeyHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        Texture texture;
        Surface surface;  // instead, for drawing straight onto the target: run-length coded
        int width = 0, height = 0;
        int originX = 0, originY = 0;  // where the unturned rectangle's corner lies in it
        std::uint64_t lastUsed = 0;
        std::vector<OpaqueRun> opaqueRows;  // read back the first time it is asked for
        bool opaqueRead = false;
        long long Pixels() const { return static_cast<long long>(width) * height; }
    };
    struct Fonts;

    SheetTextures* TexturesOf(const SpriteSheet& sheet);
    Texture MakeTexture(const SpriteSheet& sheet, const std::vector<std::uint32_t>& pixels);
    SDL_Texture* WhiteOf(const SpriteSheet& sheet, SheetTextures& textures);
    static bool IsOpaque(const SpriteSheet& sheet, SheetTextures& textures, const SDL_Rect& part);
    void DrawSprite(const DrawItem& item);
    void DrawFill(const DrawItem& item);
    void DrawText(const DrawItem& item);
    float Density() const;
    TextTexture* TextOf(const DrawItem& item, float density);
    static SDL_FRect TextPlace(const DrawItem& item, const TextTexture& text, float density);
    void DrawOne(const DrawItem& item);
    // Paints the screen the list's background; nothing needs it when `viewCovered` and no bars show.
    void ClearTo(const Color& background, bool viewCovered);
    ShownItems FirstShown(const DrawList& list) const;
    void ForgetUnused();
    // Copies like SDL_RenderCopyExF; in exact-stretch mode through a copy prepared at its final
    // size and turn, which then lands on the screen unstretched. An opaque copy (every pixel of
    // the texture and its tint opaque) overwrites instead of blending, which is much cheaper.
    void Copy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect& src, const SDL_FRect& dst, float angle,
              SDL_FPoint center, int flip, bool opaque = false);
    const Prepared* PreparedCopy(SDL_Texture* texture, const PreparedKey& key, bool opaque);
    // Draws an unturned, unmirrored picture straight onto the target; false when it cannot.
    bool DrawDirect(const DrawItem& item, std::uint64_t id, bool opaque);
    const Prepared* DirectCopy(const DrawItem& item, const PreparedKey& key, bool opaque);
    void SetClip(const PixelRect* area);

    SDL_Renderer* renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::uint64_t, SheetTextures> sheets_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<PreparedKey, Prepared, PreparedKeyHash> prepared_;
    OpaqueRows sheetRows_;
    long long textPixels_ = 0, preparedPixels_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextTextureId_ = 1;
    bool exactStretch_ = false;
    SDL_Surface* direct_ = nullptr;
    // The clip of the drawing now, in logical pixels (none: the whole view).
    bool clipped_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
};

}  // namespace vl
