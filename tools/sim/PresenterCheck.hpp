#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Expected.hpp"

namespace vl {

class Engine;
struct DrawList;
class SdlDirtyPresenter;

// Shows every frame twice: through the presenter that redraws only what changed since the frame
// before, and redrawn whole. The two pictures must be the same to the pixel; a rectangle that
// misses a changed pixel leaves the old picture there, which only this comparison sees.
class PresenterCheck {
public:
    // Pictures of this many pixels, each a window of that size would show.
    static Expected<std::unique_ptr<PresenterCheck>> Create(int width, int height,
                                                            const std::filesystem::path& fontFile);
    ~PresenterCheck();
    PresenterCheck(const PresenterCheck&) = delete;
    PresenterCheck& operator=(const PresenterCheck&) = delete;

    // Shows the engine's frame both ways. "" when they match (or nothing changed), else how many
    // pixels differ and where the first one is. After a difference the next frame starts afresh,
    // so each fault is reported where it first shows.
    std::string Frame(Engine& engine);
    // Writes both pictures of the last differing frame as `<stem>-partial.png` and `<stem>-full.png`.
    std::string WriteLastDifference(const std::filesystem::path& stem) const;

    std::int64_t frames = 0;          // every frame shown, drawn or not
    std::int64_t framesCompared = 0;  // the frames that changed the picture
    std::int64_t framesDiffering = 0;
    double screensRepainted = 0;  // the partial presenter's repainted area, in whole screens

private:
    PresenterCheck();
    std::unique_ptr<SdlDirtyPresenter> partial_, full_;
    std::unique_ptr<DrawList> shown_;
    bool restart_ = false;
    bool haveDifference_ = false;
};

}  // namespace vl
