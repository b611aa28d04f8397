/*
 * Renders an engine's scene into a surface in memory, then gives its pixels out as a copy or a
 * PNG. Surface, renderer and drawer are made in that order, each resting on the one before. Pixels
 * and WritePng read whatever the last Draw left there.
 */
#include "platform/sdl/SdlOffscreen.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/Engine.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/PngWriter.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace vl {

Expected<std::unique_ptr<SdlOffscreen>> SdlOffscreen::Create(int width, int height,
                                                             std::filesystem::path fontFile) {
    using Result = Expected<std::unique_ptr<SdlOffscreen>>;
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return Result::Fail("picture size out of range");
    // From here a failed step frees what was already made, as the destructor skips null members.
    std::unique_ptr<SdlOffscreen> o(new SdlOffscreen());
    o->width_ = width;
    o->height_ = height;
    o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!o->surface_) return Result::Fail(std::string("cannot make the picture: ") + SDL_GetError());
    o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
    if (!o->renderer_) return Result::Fail(std::string("cannot draw into the picture: ") + SDL_GetError());
    o->drawer_ = std::make_unique<SdlRenderer>(o->renderer_, std::move(fontFile));
    return o;
}

SdlOffscreen::~SdlOffscreen() {
    // The drawer's textures belong to the renderer, so they must go before it.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreen::Draw(Engine& engine) {
    SDL_RenderSetLogicalSize(renderer_, engine.screen().width, engine.screen().height);
    drawer_->Draw(BuildDrawList(engine.scene()));
    // SDL may batch draw calls; presenting carries them out on the surface before anyone reads it.
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint32_t> SdlOffscreen::Pixels() const {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_);
    SDL_LockSurface(surface_);
    // Row by row, since the surface's pitch may exceed width * 4 bytes.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * width_,
                    static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(width_) * 4);
    SDL_UnlockSurface(surface_);
    return out;
}

std::string SdlOffscreen::WritePng(const std::filesystem::path& file) const {
    // Unqualified, the name would find this member instead of the free function.
    return vl::WritePng(file, width_, height_, Pixels());
}

}  // namespace vl
