#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/draw/DirtyRegions.hpp"
#include "platform/draw/DrawList.hpp"

namespace vl {

namespace {

// Clamps first, so values outside 0 to 1 cannot wrap round: 1.2 gives 255, and 0.5 gives
// lround(127.5) = 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rendered texts not drawn for this many frames are let go, so changing numbers do not pile up.
constexpr std::uint64_t kTextKeepFrames = 120;
// Past this many pixels a prepared copy costs more memory than the seams it saves are worth.
constexpr long long kMaxPreparedPixels = 4096LL * 4096;

// Pictures the frame being drawn does not use are kept within these many pixels (4 bytes each), the
// longest unused let go first. A camera zoom prepares every picture at a new size each frame and a
// dialogue renders a new text for each letter it types; only the last few frames' are worth keeping.
constexpr long long kUnusedPreparedPixels = 1LL << 19;
constexpr long long kUnusedTextPixels = 1LL << 18;

// Lets go of the entries not used in `frame` that were used longest ago, until those left unused
// hold at most `budget` pixels with `room` more to come. `total` counts every entry's pixels.
template <class Map>
void KeepWithin(Map& map, long long& total, long long budget, long long room, std::uint64_t frame) {
    if (total + room <= budget) return;
    std::vector<std::pair<std::uint64_t, typename Map::iterator>> unused;
    long long unusedPixels = 0;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->second.lastUsed != frame) {
            unused.emplace_back(it->second.lastUsed, it);
            unusedPixels += it->second.Pixels();
        }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, it] : unused) {
        if (unusedPixels + room <= budget) break;
        unusedPixels -= it->second.Pixels();
        total -= it->second.Pixels();
        map.erase(it);
    }
}

// Leaves `bytes` empty when the file cannot be read whole.
void ReadWhole(const std::filesystem::path& file, std::vector<char>& bytes) {
    // Opened at the end, so the position is the file's size. It must fit an int, because
    // SDL_RWFromConstMem takes its length as one.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > INT_MAX) return;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) bytes.clear();
}

// The receiver must free `surface`, which is null when rendering failed. `wrapped` decides the key
// under which DrawText stores the result.
struct RenderedText {
    SDL_Surface* surface = nullptr;
    bool wrapped = false;
};

// Text with line breaks, or too wide for its box, is wrapped to the box's width. A line is as wide
// as its measure, so rendering it whole first measures it too. A text laid out already keeps its
// own lines, even one a rounding wider than the box.
RenderedText RenderText(TTF_Font* font, const std::string& text, int boxWidth, TextAlign align, bool mayFit,
                        bool laidOut) {
    const SDL_Color white{255, 255, 255, 255};
    if (mayFit && text.find('\n') == std::string::npos) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (!line || laidOut || line->w <= boxWidth) return {line, false};
        SDL_FreeSurface(line);
    }
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    return {TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, laidOut ? 0 : boxWidth), true};
}

// Whether fewer than half of a 32-bit picture's pixels, alpha in the highest byte, are see-through.
bool MostlyClearOrOpaque(const SDL_Surface& picture) {
    long long seeThrough = 0;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * picture.pitch);
        seeThrough += std::count_if(row, row + picture.w, [](std::uint32_t p) {
            const std::uint32_t alpha = p >> 24;
            return alpha != 0 && alpha != 0xFF;
        });
    }
    return seeThrough * 2 < static_cast<long long>(picture.w) * picture.h;
}

}  // namespace

// One face serves every size: it is read and its tables laid out once, and only rendering a text
// that is not cached yet sets its size.
struct SdlRenderer::Fonts {
    std::filesystem::path file;
    std::vector<char> bytes;  // outlives the font that reads from it
    // True once TTF_Init has succeeded, so that TTF_Quit is called only to match it.
    bool ready = false;
    bool failed = false;
    TTF_Font* font = nullptr;
    int size = 0;

    // The font reads from `bytes` and needs the library, so it closes first; `bytes` itself is
    // freed after this body.
    ~Fonts() {
        if (font) TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }
    // Returns the font set to this size, opening it on first use. A failure is remembered: later
    // calls return null at once, so texts stay undrawn without the file being tried again each
    // frame.
    TTF_Font* At(int pixels) {
        if (failed) return nullptr;
        if (!ready) {
            if (TTF_Init() != 0) {
                failed = true;
                return nullptr;
            }
            ready = true;
            ReadWhole(file, bytes);
        }
        if (!font) {
            // An unreadable file leaves `bytes` empty and so ends as a failed font. The 1 hands
            // `source` to SDL_ttf, which frees it even when opening fails.
            SDL_RWops* source =
                bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            font = source ? TTF_OpenFontRW(source, 1, pixels) : nullptr;
            failed = !font;
            size = pixels;
        } else if (pixels != size) {
            failed = TTF_SetFontSize(font, pixels) != 0;
            size = pixels;
        }
        return failed ? nullptr : font;
    }
};

void SdlRenderer::TextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

void SdlRenderer::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

// The renderer is borrowed and must outlive this object. The font file is not read until a text
// first has to be rendered.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fonts_(std::make_unique<Fonts>()) {
    fonts_->file = std::move(fontFile);
}

// Multiplying before each mix makes the order of the fields count, so exchanging, say, width and
// height normally changes the hash.
std::size_t SdlRenderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.id);
    for (const int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, k.flip})
        h = h * 1000003u ^ std::hash<int>()(v);
    h = h * 1000003u ^ std::hash<std::uint32_t>()(k.tint);
    for (const float v : {k.angle, k.centerX, k.centerY})
        h = h * 1000003u ^ std::hash<float>()(v);
    return h;
}

// SDL_DestroyRenderer frees the renderer's textures as well, so an owner must destroy this object
// first, or the deleters would meet textures already gone.
SdlRenderer::~SdlRenderer() {
    prepared_.clear();
    texts_.clear();
    sheets_.clear();
}

SdlRenderer::Texture SdlRenderer::MakeTexture(const SpriteSheet& sheet,
                                              const std::vector<std::uint32_t>& pixels) {
    // RGBA8888 is SDL's name for a packed 0xRRGGBBAA, the sheet's own layout.
    Texture t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                sheet.atlasWidth, sheet.atlasHeight));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), sheet.atlasWidth * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
}

// The version is the key, so changed pixels are uploaded only under a new version. If the texture
// cannot be made the entry stays with a null one, which DrawSprite skips.
SdlRenderer::SheetTextures* SdlRenderer::TexturesOf(const SpriteSheet& sheet) {
    if (auto it = sheets_.find(sheet.version); it != sheets_.end()) return &it->second;
    // SDL_UpdateTexture reads width * height pixels whatever the vector holds, so the count has to
    // match exactly.
    if (sheet.atlasWidth <= 0 || sheet.atlasHeight <= 0 ||
        sheet.pixels.size() != static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight)
        return nullptr;
    SheetTextures textures;
    textures.normal = MakeTexture(sheet, sheet.pixels);
    textures.normalId = nextTextureId_++;
    return &sheets_.emplace(sheet.version, std::move(textures)).first->second;
}

// Tells whether a part has no see-through pixel, so that it can be copied without blending. The
// scan runs once per part and its answer is kept with the sheet's textures; a part reaching
// outside the sheet counts as not opaque.
bool SdlRenderer::IsOpaque(const SpriteSheet& sheet, SheetTextures& textures, const SDL_Rect& part) {
    if (part.x < 0 || part.y < 0 || part.w < 1 || part.h < 1 || part.x + part.w > sheet.atlasWidth ||
        part.y + part.h > sheet.atlasHeight)
        return false;
    // Sixteen bits for each value: x = 3, y = 2, w = 16, h = 8 make 0x0008001000020003. The check
    // above has ruled out negative numbers, which would spill over the other fields.
    const std::uint64_t key = static_cast<std::uint64_t>(part.x) | static_cast<std::uint64_t>(part.y) << 16 |
                              static_cast<std::uint64_t>(part.w) << 32 |
                              static_cast<std::uint64_t>(part.h) << 48;
    auto [it, added] = textures.opaqueParts.emplace(key, true);
    if (!added) return it->second;
    // The entry starts as true, and the first row with an alpha below 255 turns it false and ends
    // the scan.
    for (int y = part.y; y < part.y + part.h && it->second; ++y) {
        const auto row = sheet.pixels.begin() + static_cast<std::ptrdiff_t>(y) * sheet.atlasWidth + part.x;
        it->second = std::all_of(row, row + part.w, [](std::uint32_t p) { return (p & 0xFF) == 0xFF; });
    }
    return it->second;
}

// Made when a sheet is first drawn white, so sheets that never flash cost no second texture. Null
// if it could not be made.
SDL_Texture* SdlRenderer::WhiteOf(const SpriteSheet& sheet, SheetTextures& textures) {
    if (!textures.white) {
        // Colour modulation can only darken, so the flash needs its own all-white copy.
        std::vector<std::uint32_t> white(sheet.pixels.size());
        // Alpha is kept, so the outline stays the same: 0x33669980 becomes 0xFFFFFF80.
        std::transform(sheet.pixels.begin(), sheet.pixels.end(), white.begin(),
                       [](std::uint32_t p) { return (p & 0xFF) ? (0xFFFFFF00u | (p & 0xFF)) : 0u; });
        textures.white = MakeTexture(sheet, white);
        textures.whiteId = nextTextureId_++;
    }
    return textures.white.get();
}

void SdlRenderer::ClearTo(const Color& bg, bool viewCovered) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Filling the screen twice costs a software rasteriser dearly: paint the bars only when there are any.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // An opaque fill over the whole view paints every pixel of it anyway.
    if (viewCovered && view.x == 0 && view.y == 0 && std::lround(view.w * sx) == outW &&
        std::lround(view.h * sy) == outH)
        return;
    const bool bars = std::lround(view.w * sx) < outW - 1 || std::lround(view.h * sy) < outH - 1;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::SetClip(const PixelRect* area) {
    clipped_ = area != nullptr;
    if (!area) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clipX_ = area->x;
    clipY_ = area->y;
    clipW_ = area->width;
    clipH_ = area->height;
    const SDL_Rect clip{area->x, area->y, area->width, area->height};
    SDL_RenderSetClipRect(renderer_, &clip);
}

ShownItems SdlRenderer::FirstShown(const DrawList& list) const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return FirstShownItem(list, static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    SetClip(nullptr);
    // What lies under a cover is neither drawn nor prepared: a scene's first frame is its fade's black.
    const ShownItems shown = FirstShown(list);
    ClearTo(list.background, shown.covered);
    for (std::size_t i = shown.first; i < list.items.size(); ++i)
        DrawOne(list.items[i]);
    ForgetUnused();
}

void SdlRenderer::DrawAreas(const DrawList& list, const std::vector<PixelRect>& areas) {
    ++frame_;
    std::vector<PixelRect> bounds(list.items.size());
    const TextMeasure measure = [this](const DrawItem& item) { return MeasureText(item); };
    std::transform(list.items.begin(), list.items.end(), bounds.begin(),
                   [&](const DrawItem& item) { return ItemBounds(item, measure); });
    const Color& bg = list.background;
    const ShownItems shown = FirstShown(list);
    for (const PixelRect& area : areas) {
        if (area.Empty()) continue;
        SetClip(&area);
        // The whole view, cut down to the clip: exactly the pixels that the items below will cover.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
        for (std::size_t i = shown.first; i < list.items.size(); ++i)
            if (Overlaps(bounds[i], area)) DrawOne(list.items[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ForgetUnused();
}

void SdlRenderer::DrawOne(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            DrawSprite(item);
            break;
        case DrawItem::Kind::Fill:
            DrawFill(item);
            break;
        case DrawItem::Kind::Text:
            DrawText(item);
            break;
    }
}

void SdlRenderer::ForgetUnused() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            textPixels_ -= it->second.Pixels();
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            preparedPixels_ -= it->second.Pixels();
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
}

const SdlRenderer::Prepared* SdlRenderer::PreparedCopy(SDL_Texture* texture, const PreparedKey& key,
                                                       bool opaque) {
    if (auto it = prepared_.find(key); it != prepared_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    Prepared made;
    made.width = key.w;
    made.height = key.h;
    if (key.angle != 0) {
        // Room for the turned rectangle, a pixel more on each side for the rotation's rounding.
        const float radians = key.angle * 0.0174532925f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{static_cast<float>(key.w), 0.0f},
                                   std::pair{0.0f, static_cast<float>(key.h)},
                                   std::pair{static_cast<float>(key.w), static_cast<float>(key.h)}}) {
            const float rx = x - key.centerX, ry = y - key.centerY;
            const float tx = key.centerX + rx * cs - ry * sn, ty = key.centerY + rx * sn + ry * cs;
            x0 = std::min(x0, tx);
            x1 = std::max(x1, tx);
            y0 = std::min(y0, ty);
            y1 = std::max(y1, ty);
        }
        made.originX = 2 - static_cast<int>(std::floor(x0));
        made.originY = 2 - static_cast<int>(std::floor(y0));
        made.width = static_cast<int>(std::ceil(x1)) + made.originX + 2;
        made.height = static_cast<int>(std::ceil(y1)) + made.originY + 2;
    }
    if (made.Pixels() > kMaxPreparedPixels) return nullptr;
    KeepWithin(prepared_, preparedPixels_, kUnusedPreparedPixels, made.Pixels(), frame_);
    made.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         made.width, made.height));
    if (!made.texture) return nullptr;
    // The render target has its own viewport, scale and clip; SDL puts the screen's back after.
    if (SDL_SetRenderTarget(renderer_, made.texture.get()) != 0) return nullptr;
    // An unturned copy overwrites every pixel; a turned one leaves corners that must be clear.
    if (key.angle != 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, key.tint >> 24, (key.tint >> 16) & 0xFF, (key.tint >> 8) & 0xFF);
    SDL_SetTextureAlphaMod(texture, key.tint & 0xFF);
    const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
    if (key.angle == 0 && key.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, texture, &src, nullptr);
    } else {
        const SDL_FRect dst{static_cast<float>(made.originX), static_cast<float>(made.originY),
                            static_cast<float>(key.w), static_cast<float>(key.h)};
        const SDL_FPoint center{key.centerX, key.centerY};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, key.angle, &center,
                          static_cast<SDL_RendererFlip>(key.flip));
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(made.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeNearest);
    made.lastUsed = frame_;
    preparedPixels_ += made.Pixels();
    return &prepared_.emplace(key, std::move(made)).first->second;
}

// Draws part of a texture at a logical position. With exact stretch it goes through a prepared
// copy, unless the picture already has its output size and no tint, turn or flip; otherwise, or if
// no copy can be had, SDL scales it directly.
void SdlRenderer::Copy(SDL_Texture* texture, std::uint64_t id, const SDL_Rect& src, const SDL_FRect& dst,
                       float angle, SDL_FPoint center, int flip, bool opaque) {
    const bool plain = angle == 0 && flip == SDL_FLIP_NONE;
    if (exactStretch_) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // The size the software renderer gives a copy, truncated the same way.
        const int w = static_cast<int>(dst.w * sx), h = static_cast<int>(dst.h * sy);
        if (w <= 0 || h <= 0) return;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        // The callers have set the item's colour on the texture, and it is read back here to
        // become part of the key.
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        // SDL blends tinted pictures pixel by pixel in generic code, untinted ones several times
        // faster: the tint goes into the prepared copy (a pulsing alpha makes at most 256 of them).
        const std::uint32_t tint = static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
                                   static_cast<std::uint32_t>(b) << 8 | a;
        if (plain && w == src.w && h == src.h && tint == 0xFFFFFFFFu) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        // Sizes are in output pixels and the position is left out, so a moving picture keeps using
        // one copy. The centre stays 0 for an unturned picture, as it would only split equal
        // copies into different keys.
        PreparedKey key{id, src.x, src.y, src.w, src.h, w, h, flip, tint, angle, 0, 0};
        if (angle != 0) {
            key.centerX = center.x * sx;
            key.centerY = center.y * sy;
        }
        const Prepared* p = PreparedCopy(texture, key, opaque);
        // PreparedCopy may have altered these, and the direct drawing below needs the item's own
        // colour if `p` is null.
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        if (p) {
            const SDL_Rect whole{0, 0, p->width, p->height};
            // Half a pixel over, so that scaling back and truncating cannot lose one.
            const SDL_FRect at = angle == 0 ? dst
                                            : SDL_FRect{dst.x - static_cast<float>(p->originX) / sx,
                                                        dst.y - static_cast<float>(p->originY) / sy,
                                                        (static_cast<float>(p->width) + 0.5f) / sx,
                                                        (static_cast<float>(p->height) + 0.5f) / sy};
            SDL_RenderCopyF(renderer_, p->texture.get(), &whole, &at);
            return;
        }
    }
    if (plain)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::CoverOf(const DrawItem& item, int viewX, int viewY, OutputCover& out) {
    if (!exactStretch_ || item.kind != DrawItem::Kind::Sprite || !item.sheet || Byte(item.color.a) != 255 ||
        item.angle != 0)
        return false;
    const auto found = sheets_.find(item.sheet->version);
    if (found == sheets_.end()) return false;
    const SheetTextures& textures = found->second;
    const std::uint64_t id = item.white ? textures.whiteId : textures.normalId;
    if (id == 0) return false;
    // As Copy does it: the size, the tint and which copy lands on the screen.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int w = static_cast<int>(item.dest.width * sx), h = static_cast<int>(item.dest.height * sy);
    if (w <= 0 || h <= 0) return false;
    const std::uint32_t tint = static_cast<std::uint32_t>(Byte(item.color.r)) << 24 |
                               static_cast<std::uint32_t>(Byte(item.color.g)) << 16 |
                               static_cast<std::uint32_t>(Byte(item.color.b)) << 8 | 0xFFu;
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    // Where the software renderer puts a copy: its corner truncated to the output pixel.
    out.x = static_cast<int>(static_cast<float>(viewX) + item.dest.x * sx);
    out.y = static_cast<int>(static_cast<float>(viewY) + item.dest.y * sy);
    // Drawn straight onto the target, every picture from a copy of its own (see DrawDirect).
    const bool direct = direct_ && flip == SDL_FLIP_NONE;
    if (!direct && flip == SDL_FLIP_NONE && w == item.srcW && h == item.srcH && tint == 0xFFFFFFFFu) {
        out.rows = sheetRows_.Of(*item.sheet, item.srcX, item.srcY, item.srcW, item.srcH);
        return out.rows != nullptr;
    }
    const PreparedKey key{id, item.srcX, item.srcY, item.srcW, item.srcH, w, h, flip, tint, 0, 0, 0, direct};
    const auto it = prepared_.find(key);
    if (it == prepared_.end()) return false;
    Prepared& p = it->second;
    if (!p.opaqueRead) {
        p.opaqueRead = true;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(p.width) * p.height);
        const bool read = SDL_SetRenderTarget(renderer_, p.texture.get()) == 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                               p.width * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        // ARGB8888 as 32-bit values: alpha is the highest byte.
        if (read) p.opaqueRows = OpaqueRunsOf(pixels.data(), p.width, p.height, p.width, 24);
    }
    if (p.opaqueRows.size() != static_cast<std::size_t>(p.height)) return false;
    out.rows = &p.opaqueRows;
    return true;
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
    if (!item.sheet || item.color.a <= 0) return;
    SheetTextures* textures = TexturesOf(*item.sheet);
    if (!textures) return;
    SDL_Texture* t = item.white ? WhiteOf(*item.sheet, *textures) : textures->normal.get();
    const std::uint64_t id = item.white ? textures->whiteId : textures->normalId;
    if (!t) return;
    SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(t, Byte(item.color.a));
    const SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
    // Turning leaves clear corners around the picture, which must not overwrite what is behind.
    const bool opaque = Byte(item.color.a) == 255 && item.angle == 0 && IsOpaque(*item.sheet, *textures, src);
    if (DrawDirect(item, id, opaque)) return;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{item.dest.x, item.dest.y, item.dest.width, item.dest.height};
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    Copy(t, id, src, dst, item.angle, SDL_FPoint{item.center.x, item.center.y}, flip, opaque);
}

const SdlRenderer::Prepared* SdlRenderer::DirectCopy(const DrawItem& item, const PreparedKey& key,
                                                     bool opaque) {
    if (auto it = prepared_.find(key); it != prepared_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const SpriteSheet& sheet = *item.sheet;
    if (key.srcX < 0 || key.srcY < 0 || key.srcX + key.srcW > sheet.atlasWidth ||
        key.srcY + key.srcH > sheet.atlasHeight ||
        sheet.pixels.size() != static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight)
        return nullptr;
    Prepared made;
    made.width = key.w;
    made.height = key.h;
    if (made.Pixels() > kMaxPreparedPixels) return nullptr;
    KeepWithin(prepared_, preparedPixels_, kUnusedPreparedPixels, made.Pixels(), frame_);
    // The part alone, all white for the flash.
    std::vector<std::uint32_t> part(static_cast<std::size_t>(key.srcW) * key.srcH);
    for (int y = 0; y < key.srcH; ++y) {
        const auto row =
            sheet.pixels.begin() + static_cast<std::ptrdiff_t>(key.srcY + y) * sheet.atlasWidth + key.srcX;
        std::transform(row, row + key.srcW, part.begin() + static_cast<std::ptrdiff_t>(y) * key.srcW,
                       [white = item.white](std::uint32_t p) {
                           return !white ? p : (p & 0xFF) ? (0xFFFFFF00u | (p & 0xFF)) : 0u;
                       });
    }
    const Surface from(SDL_CreateRGBSurfaceWithFormatFrom(part.data(), key.srcW, key.srcH, 32, key.srcW * 4,
                                                          SDL_PIXELFORMAT_RGBA8888));
    made.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!from || !made.surface) return nullptr;
    // Stretched and tinted by the same blit the software renderer makes its prepared copies with.
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(from.get(), key.tint >> 24, (key.tint >> 16) & 0xFF, (key.tint >> 8) & 0xFF);
    SDL_SetSurfaceAlphaMod(from.get(), key.tint & 0xFF);
    if (SDL_BlitScaled(from.get(), nullptr, made.surface.get(), nullptr) != 0) return nullptr;
    // Read now: a run-length coded surface keeps no plain pixels to read.
    made.opaqueRows = OpaqueRunsOf(static_cast<const std::uint32_t*>(made.surface->pixels), key.w, key.h,
                                   made.surface->pitch / 4, 24);
    made.opaqueRead = true;
    SDL_SetSurfaceBlendMode(made.surface.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Coding pays where most pixels are clear or opaque; SDL blends see-through pixels (a cloud,
    // all of it a little see-through) faster uncoded.
    if (!opaque && MostlyClearOrOpaque(*made.surface)) SDL_SetSurfaceRLE(made.surface.get(), 1);
    made.lastUsed = frame_;
    preparedPixels_ += made.Pixels();
    return &prepared_.emplace(key, std::move(made)).first->second;
}

bool SdlRenderer::DrawDirect(const DrawItem& item, std::uint64_t id, bool opaque) {
    if (!direct_ || !exactStretch_ || item.angle != 0 || item.flipX || item.flipY) return false;
    // One logical pixel is one of the target's: the size and corner the software renderer gives a copy.
    const int w = static_cast<int>(item.dest.width), h = static_cast<int>(item.dest.height);
    if (w <= 0 || h <= 0) return true;
    const std::uint32_t tint = static_cast<std::uint32_t>(Byte(item.color.r)) << 24 |
                               static_cast<std::uint32_t>(Byte(item.color.g)) << 16 |
                               static_cast<std::uint32_t>(Byte(item.color.b)) << 8 | Byte(item.color.a);
    const PreparedKey key{id,   item.srcX, item.srcY, item.srcW, item.srcH, w, h, SDL_FLIP_NONE,
                          tint, 0,         0,         0,         true};
    const Prepared* p = DirectCopy(item, key, opaque);
    if (!p) return false;
    // What the renderer was asked to draw before must be on the target first.
    SDL_RenderFlush(renderer_);
    if (clipped_) {
        const SDL_Rect clip{clipX_, clipY_, clipW_, clipH_};
        SDL_SetClipRect(direct_, &clip);
    } else {
        SDL_SetClipRect(direct_, nullptr);
    }
    SDL_Rect at{static_cast<int>(item.dest.x), static_cast<int>(item.dest.y), w, h};
    SDL_BlitSurface(p->surface.get(), nullptr, direct_, &at);
    return true;
}

void SdlRenderer::DrawFill(const DrawItem& item) {
    if (item.color.a <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                           Byte(item.color.a));
    const SDL_FRect r{item.dest.x, item.dest.y, item.dest.width, item.dest.height};
    SDL_RenderFillRectF(renderer_, &r);
}

float SdlRenderer::Density() const {
    // On a high-density screen the logical pixel is several real ones: texts are rasterised at the real size.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    return std::clamp(scaleY, 1.0f, 4.0f);
}

SdlRenderer::TextTexture* SdlRenderer::TextOf(const DrawItem& item, float density) {
    if (item.text.empty() || item.color.a <= 0) return nullptr;
    const int pixels = std::clamp(static_cast<int>(std::lround(item.fontPixels * density)), 4, 400);
    const int boxWidth = std::max(1, static_cast<int>(item.dest.width * density));
    // One line serves every box it fits, whose width it is known with, so a text drawn again is
    // never measured; a wrapped text belongs to its box.
    const std::string line = std::to_string(pixels) + '\n' + item.text;
    const std::string wrapped =
        line + '\n' + std::to_string(boxWidth) + ' ' + std::to_string(static_cast<int>(item.align));
    auto it = texts_.find(line);
    const bool lineTooWide = it != texts_.end() && it->second.width > boxWidth && !item.laidOut;
    if (it == texts_.end() || lineTooWide) it = texts_.find(wrapped);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_->At(pixels);
        if (!font) return nullptr;
        const auto [surface, isWrapped] =
            RenderText(font, item.text, boxWidth, item.align, !lineTooWide || item.laidOut, item.laidOut);
        if (!surface) return nullptr;
        TextTexture text;
        text.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        text.id = nextTextureId_++;
        text.width = surface->w;
        text.height = surface->h;
        SDL_FreeSurface(surface);
        if (!text.texture) return nullptr;
        SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
        KeepWithin(texts_, textPixels_, kUnusedTextPixels, text.Pixels(), frame_);
        textPixels_ += text.Pixels();
        it = texts_.emplace(isWrapped ? wrapped : line, std::move(text)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_FRect SdlRenderer::TextPlace(const DrawItem& item, const TextTexture& text, float density) {
    const float w = static_cast<float>(text.width) / density, h = static_cast<float>(text.height) / density;
    float x = item.dest.x + (item.dest.width - w) * 0.5f;
    if (item.align == TextAlign::Left)
        x = item.dest.x;
    else if (item.align == TextAlign::Right)
        x = item.dest.x + item.dest.width - w;
    // Vertically centred on its box, however many lines it wrapped to.
    return {std::round(x * density) / density,
            std::round((item.dest.y + (item.dest.height - h) * 0.5f) * density) / density, w, h};
}

Rect SdlRenderer::MeasureText(const DrawItem& item) {
    const float density = Density();
    const TextTexture* text = TextOf(item, density);
    if (!text) return {};
    const SDL_FRect at = TextPlace(item, *text, density);
    return {at.x, at.y, at.w, at.h};
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const float density = Density();
    TextTexture* text = TextOf(item, density);
    if (!text) return;
    SDL_SetTextureColorMod(text->texture.get(), Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(text->texture.get(), Byte(item.color.a));
    Copy(text->texture.get(), text->id, SDL_Rect{0, 0, text->width, text->height},
         TextPlace(item, *text, density), 0, SDL_FPoint{0, 0}, SDL_FLIP_NONE);
}

}  // namespace vl
