#include "platform/sdl/SdlDirtyPresenter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/draw/DrawList.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace vl {

namespace {

// A few passes over the items are cheap; many would cost more than the pixels they spare.
constexpr int kMaxRects = 8;
constexpr int kNearGap = 16;
// Output pixels the renderer's own rounding of clips and positions may stray.
constexpr int kOutputSlack = 2;

}  // namespace

Expected<std::unique_ptr<SdlDirtyPresenter>> SdlDirtyPresenter::ForWindow(SDL_Window* window,
                                                                          std::filesystem::path fontFile) {
    using Result = Expected<std::unique_ptr<SdlDirtyPresenter>>;
    // Else SDL would show the window's surface through a GL texture, copying all of it each time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With -1 SDL picks the first driver that fits the flags, which is the fallback if no driver
    // is named "software".
    int software = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0)
            software = i;
    }
    // The object takes charge of each resource as it is made, so a failing return frees the
    // earlier ones through the destructor.
    std::unique_ptr<SdlDirtyPresenter> p(new SdlDirtyPresenter());
    p->window_ = window;
    p->renderer_ = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE);
    if (!p->renderer_) return Result::Fail(std::string("cannot draw in the window: ") + SDL_GetError());
    return Finish(std::move(p), std::move(fontFile));
}

Expected<std::unique_ptr<SdlDirtyPresenter>> SdlDirtyPresenter::InMemory(int width, int height,
                                                                         std::filesystem::path fontFile) {
    using Result = Expected<std::unique_ptr<SdlDirtyPresenter>>;
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return Result::Fail("picture size out of range");
    std::unique_ptr<SdlDirtyPresenter> p(new SdlDirtyPresenter());
    // The layout of a typical window surface: no alpha, red highest.
    p->memory_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!p->memory_) return Result::Fail(std::string("cannot make the picture: ") + SDL_GetError());
    p->renderer_ = SDL_CreateSoftwareRenderer(p->memory_);
    if (!p->renderer_) return Result::Fail(std::string("cannot draw into the picture: ") + SDL_GetError());
    return Finish(std::move(p), std::move(fontFile));
}

Expected<std::unique_ptr<SdlDirtyPresenter>> SdlDirtyPresenter::Finish(std::unique_ptr<SdlDirtyPresenter> p,
                                                                       std::filesystem::path fontFile) {
    // The drawer borrows the renderer, so it can be made only once that exists.
    p->drawer_ = std::make_unique<SdlRenderer>(p->renderer_, std::move(fontFile));
    // Stretched pictures then come from copies already at output size, so a repaint clipped to one
    // area does not have to scale under that clip.
    p->drawer_->SetExactStretch(true);
    return p;
}

// The drawer's textures belong to the renderer, and the renderer draws into `memory_`, so they go
// in that order. The window is the caller's and stays open.
SdlDirtyPresenter::~SdlDirtyPresenter() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (memory_) SDL_FreeSurface(memory_);
}

SDL_Surface* SdlDirtyPresenter::Output() const {
    // After a resize the window's old surface is gone; asking again makes the new one.
    return window_ ? SDL_GetWindowSurface(window_) : memory_;
}

int SdlDirtyPresenter::Width() const {
    const SDL_Surface* s = Output();
    return s ? s->w : 0;
}

int SdlDirtyPresenter::Height() const {
    const SDL_Surface* s = Output();
    return s ? s->h : 0;
}

// Rounds outwards, then adds the slack and cuts the result to the output, so it may come back
// empty. At scale 1.5 without offset, x = 10 and width = 5 give floor(15) - 2 = 13 to ceil(22.5) +
// 2 = 25, a width of 12.
PixelRect SdlDirtyPresenter::ToOutput(const PixelRect& r) const {
    const int x0 = offsetX_ + static_cast<int>(std::floor(static_cast<float>(r.x) * scale_)) - kOutputSlack;
    const int y0 = offsetY_ + static_cast<int>(std::floor(static_cast<float>(r.y) * scale_)) - kOutputSlack;
    const int x1 =
        offsetX_ + static_cast<int>(std::ceil(static_cast<float>(r.x + r.width) * scale_)) + kOutputSlack;
    const int y1 =
        offsetY_ + static_cast<int>(std::ceil(static_cast<float>(r.y + r.height) * scale_)) + kOutputSlack;
    return Intersection({x0, y0, x1 - x0, y1 - y0}, {0, 0, outputW_, outputH_});
}

void SdlDirtyPresenter::Present(const DrawList& list, const DrawList* shown, int logicalWidth,
                                int logicalHeight) {
    updated_.clear();
    if (!Output() || logicalWidth < 1 || logicalHeight < 1) return;
    bool everything = !shown;
    if (logicalWidth != logicalW_ || logicalHeight != logicalH_) {
        logicalW_ = logicalWidth;
        logicalH_ = logicalHeight;
        SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
        everything = true;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW < 1 || outH < 1) return;
    if (outW != outputW_ || outH != outputH_) {
        outputW_ = outW;
        outputH_ = outH;
        everything = true;
    }
    // The same letterboxing as SDL's logical size: the whole view scaled evenly, centred.
    scale_ = std::min(static_cast<float>(outW) / static_cast<float>(logicalW_),
                      static_cast<float>(outH) / static_cast<float>(logicalH_));
    offsetX_ = (outW - static_cast<int>(std::floor(static_cast<float>(logicalW_) * scale_))) / 2;
    offsetY_ = (outH - static_cast<int>(std::floor(static_cast<float>(logicalH_) * scale_))) / 2;

    // One logical pixel to one of the output's: pictures can go straight onto it.
    drawer_->SetDirectTarget(
        scale_ == 1 && offsetX_ == 0 && offsetY_ == 0 && outW == logicalW_ && outH == logicalH_ ? Output()
                                                                                                : nullptr);
    std::vector<PixelRect> areas;
    if (!everything) {
        DirtyOptions options;
        options.screenWidth = logicalW_;
        options.screenHeight = logicalH_;
        options.maxRects = kMaxRects;
        options.nearGap = kNearGap;
        // Where each text really lies, wrapped lines and all: the texts on the screen now were
        // drawn a frame ago, so measuring them costs a look-up.
        options.measureText = [this](const DrawItem& item) { return drawer_->MeasureText(item); };
        // SDL truncates clips and positions in output pixels; a margin of two of them in logical
        // pixels keeps every changed pixel inside, however small the window. The margin may reach
        // past the view's edges too (SDL keeps the clip inside the view), or a clip ending there
        // would lose the view's last column or row to the truncation.
        const int margin = static_cast<int>(std::ceil(static_cast<float>(kOutputSlack) / scale_));
        // The board hides the clouds drifting behind it.
        options.cover = [this](const DrawItem& item, OutputCover& out) {
            return drawer_->CoverOf(item, offsetX_, offsetY_, out);
        };
        options.outputScale = scale_;
        options.outputX = offsetX_;
        options.outputY = offsetY_;
        DirtyRegions dirty = FindDirtyRegions(*shown, list, options);
        if (dirty.Empty()) return;
        everything = dirty.everything;
        const PixelRect screen = Inflated({0, 0, logicalW_, logicalH_}, margin);
        for (const PixelRect& r : dirty.rects)
            areas.push_back(Intersection(Inflated(r, margin), screen));
        areas = MergeRects(areas, kMaxRects, 0);
    }
    if (everything) {
        drawer_->Draw(list);
        updated_.push_back({0, 0, outW, outH});
    } else {
        drawer_->DrawAreas(list, areas);
        for (const PixelRect& r : areas)
            if (const PixelRect out = ToOutput(r); !out.Empty()) updated_.push_back(out);
    }
    SDL_RenderFlush(renderer_);
    if (!window_) return;
    if (everything) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(updated_.size());
    for (const PixelRect& r : updated_)
        rects.push_back({r.x, r.y, r.width, r.height});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

long long SdlDirtyPresenter::KeptPixels() const {
    return drawer_->KeptPixels();
}

// Converts first, because a window's surface may have another layout. Returns an empty vector when
// there is no output or the conversion fails.
std::vector<std::uint32_t> SdlDirtyPresenter::Pixels() const {
    SDL_Surface* out = Output();
    if (!out) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGBA8888, 0);
    if (!rgba) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time, since a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            pixels.data() + static_cast<std::size_t>(y) * rgba->w,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace vl
