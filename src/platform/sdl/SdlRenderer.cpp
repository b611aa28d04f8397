#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/DrawList.hpp"

namespace vl {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rendered texts not drawn for this many frames are let go, so changing numbers do not pile up.
constexpr std::uint64_t kTextKeepFrames = 120;

}  // namespace

struct SdlRenderer::Fonts {
    std::filesystem::path file;
    bool ready = false;
    bool failed = false;
    std::map<int, TTF_Font*> bySize;

    ~Fonts() {
        for (auto& [size, font] : bySize)
            TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }
    TTF_Font* At(int pixels) {
        if (failed) return nullptr;
        if (!ready) {
            if (TTF_Init() != 0) {
                failed = true;
                return nullptr;
            }
            ready = true;
        }
        if (auto it = bySize.find(pixels); it != bySize.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixels);
        if (!font) {
            failed = true;
            return nullptr;
        }
        return bySize.emplace(pixels, font).first->second;
    }
};

void SdlRenderer::TextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fonts_(std::make_unique<Fonts>()) {
    fonts_->file = std::move(fontFile);
}

SdlRenderer::~SdlRenderer() {
    texts_.clear();
    sheets_.clear();
}

SdlRenderer::SheetTextures* SdlRenderer::TexturesOf(const SpriteSheet& sheet) {
    if (auto it = sheets_.find(sheet.version); it != sheets_.end()) return &it->second;
    if (sheet.atlasWidth <= 0 || sheet.atlasHeight <= 0 ||
        sheet.pixels.size() != static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight)
        return nullptr;
    auto make = [&](const std::vector<std::uint32_t>& pixels) {
        // RGBA8888 is SDL's name for a packed 0xRRGGBBAA, the sheet's own layout.
        Texture t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                    sheet.atlasWidth, sheet.atlasHeight));
        if (!t) return t;
        SDL_UpdateTexture(t.get(), nullptr, pixels.data(), sheet.atlasWidth * 4);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
        return t;
    };
    SheetTextures textures;
    textures.normal = make(sheet.pixels);
    // Colour modulation can only darken, so the flash needs its own all-white copy.
    std::vector<std::uint32_t> white(sheet.pixels.size());
    std::transform(sheet.pixels.begin(), sheet.pixels.end(), white.begin(),
                   [](std::uint32_t p) { return (p & 0xFF) ? (0xFFFFFF00u | (p & 0xFF)) : 0u; });
    textures.white = make(white);
    return &sheets_.emplace(sheet.version, std::move(textures)).first->second;
}

void SdlRenderer::ClearTo(const Color& bg) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Filling the screen twice costs a software rasteriser dearly: paint the bars only when there are any.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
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

void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    ClearTo(list.background);
    for (const DrawItem& item : list.items) {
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
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames)
            it = texts_.erase(it);
        else
            ++it;
    }
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
    if (!item.sheet || item.color.a <= 0) return;
    SheetTextures* textures = TexturesOf(*item.sheet);
    if (!textures) return;
    SDL_Texture* t = item.white ? textures->white.get() : textures->normal.get();
    if (!t) return;
    SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(t, Byte(item.color.a));
    const SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
    const SDL_FRect dst{item.dest.x, item.dest.y, item.dest.width, item.dest.height};
    const SDL_FPoint center{item.center.x, item.center.y};
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    if (item.angle == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, t, &src, &dst, item.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawFill(const DrawItem& item) {
    if (item.color.a <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                           Byte(item.color.a));
    const SDL_FRect r{item.dest.x, item.dest.y, item.dest.width, item.dest.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawText(const DrawItem& item) {
    if (item.text.empty() || item.color.a <= 0) return;
    // On a high-density screen the logical pixel is several real ones: rasterise at the real size.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const float density = std::clamp(scaleY, 1.0f, 4.0f);
    const int pixels = std::clamp(static_cast<int>(std::lround(item.fontPixels * density)), 4, 400);
    const std::string key = std::to_string(pixels) + '\n' + item.text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_->At(pixels);
        if (!font) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return;
        TextTexture text;
        text.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        text.width = surface->w;
        text.height = surface->h;
        SDL_FreeSurface(surface);
        if (!text.texture) return;
        SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
        it = texts_.emplace(key, std::move(text)).first;
    }
    TextTexture& text = it->second;
    text.lastUsed = frame_;
    SDL_SetTextureColorMod(text.texture.get(), Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(text.texture.get(), Byte(item.color.a));
    const float w = text.width / density, h = text.height / density;
    float x = item.dest.x + (item.dest.width - w) * 0.5f;
    if (item.align == TextAlign::Left)
        x = item.dest.x;
    else if (item.align == TextAlign::Right)
        x = item.dest.x + item.dest.width - w;
    const SDL_FRect dst{std::round(x * density) / density,
                        std::round((item.dest.y + (item.dest.height - h) * 0.5f) * density) / density, w, h};
    SDL_RenderCopyF(renderer_, text.texture.get(), nullptr, &dst);
}

}  // namespace vl
