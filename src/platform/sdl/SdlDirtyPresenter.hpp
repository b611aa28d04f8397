#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Expected.hpp"
#include "platform/draw/DirtyRegions.hpp"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;

namespace vl {

struct DrawList;
class SdlRenderer;

// Shows frames without a GPU: draws with SDL's software renderer straight into the window's own
// surface, and of each frame only the rectangles that changed since the last one, which it then
// sends alone to the display. A software GL would fill and copy every pixel of every frame.
class SdlDirtyPresenter {
public:
    // Draws into the window's surface. Input keeps its mapping to the logical screen, as the
    // renderer stays the window's.
    static Expected<std::unique_ptr<SdlDirtyPresenter>> ForWindow(SDL_Window* window,
                                                                  std::filesystem::path fontFile);
    // Draws into a picture in memory of this many pixels, as a window of that size would look.
    static Expected<std::unique_ptr<SdlDirtyPresenter>> InMemory(int width, int height,
                                                                 std::filesystem::path fontFile);
    ~SdlDirtyPresenter();
    SdlDirtyPresenter(const SdlDirtyPresenter&) = delete;
    SdlDirtyPresenter& operator=(const SdlDirtyPresenter&) = delete;

    // Shows `list` on a logical screen of this size, letterboxed into the output. Only the parts
    // that differ from `shown`, the list on the screen now, are drawn; all of it without one.
    void Present(const DrawList& list, const DrawList* shown, int logicalWidth, int logicalHeight);

    // The output pixels the last Present sent (none when nothing changed).
    const std::vector<PixelRect>& LastUpdated() const { return updated_; }
    int Width() const;
    int Height() const;
    // The pixels the renderer keeps in rendered texts and scaled copies (four bytes each).
    long long KeptPixels() const;
    // The output as 0xRRGGBBAA, row 0 at the top.
    std::vector<std::uint32_t> Pixels() const;

private:
    SdlDirtyPresenter() = default;
    static Expected<std::unique_ptr<SdlDirtyPresenter>> Finish(std::unique_ptr<SdlDirtyPresenter> p,
                                                               std::filesystem::path fontFile);
    SDL_Surface* Output() const;
    // Where a logical rectangle lands on the output, with a pixel or two to spare.
    PixelRect ToOutput(const PixelRect& logical) const;

    SDL_Window* window_ = nullptr;  // null: drawing into `memory_`
    SDL_Surface* memory_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    int logicalW_ = 0, logicalH_ = 0;
    int outputW_ = 0, outputH_ = 0;
    float scale_ = 1;
    int offsetX_ = 0, offsetY_ = 0;
    std::vector<PixelRect> updated_;
};

}  // namespace vl
