/*
 * Draws each changed picture twice in memory and compares the results pixel by pixel. Frame gives
 * the partial presenter the list shown before as its base and the full presenter none, then keeps
 * the new list as the next base. A mismatch sets restart_, which makes the next call draw both
 * whole. WriteLastDifference reads the pictures as the presenters hold them at that moment, so it
 * belongs right after the Frame that reported the difference.
 */
#ifdef VORLANS_HAS_SDL
#include "sim/PresenterCheck.hpp"

#include <sstream>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/PngWriter.hpp"
#include "platform/sdl/SdlDirtyPresenter.hpp"

namespace vl {

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// destroying those needs the full types.
PresenterCheck::PresenterCheck() = default;
PresenterCheck::~PresenterCheck() = default;

Expected<std::unique_ptr<PresenterCheck>> PresenterCheck::Create(int width, int height,
                                                                 const std::filesystem::path& fontFile) {
    using Result = Expected<std::unique_ptr<PresenterCheck>>;
    // Both get the same size and font, so any differing pixel comes from the way of drawing.
    auto partial = SdlDirtyPresenter::InMemory(width, height, fontFile);
    if (!partial) return Result::Fail(partial.error());
    auto full = SdlDirtyPresenter::InMemory(width, height, fontFile);
    if (!full) return Result::Fail(full.error());
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<PresenterCheck> check(new PresenterCheck());
    check->partial_ = std::move(*partial);
    check->full_ = std::move(*full);
    return check;
}

std::string PresenterCheck::Frame(Engine& engine) {
    ++frames;
    auto list = std::make_unique<DrawList>(BuildDrawList(engine.scene()));
    // As the window does: a frame that shows the same picture is not drawn again.
    if (shown_ && !restart_ && SamePicture(*shown_, *list)) return "";
    const Screen& screen = engine.screen();
    // The old list is still read here as the base, so shown_ may be replaced only after this call.
    partial_->Present(*list, restart_ ? nullptr : shown_.get(), screen.width, screen.height);
    full_->Present(*list, nullptr, screen.width, screen.height);
    shown_ = std::move(list);
    restart_ = false;
    ++framesCompared;
    long long area = 0;
    for (const PixelRect& r : partial_->LastUpdated())
        area += r.Area();
    // Repainting 1250 pixels of a 100 by 50 picture adds 0.25. The cast comes first so that the
    // product is not computed in int.
    screensRepainted +=
        static_cast<double>(area) / (static_cast<double>(partial_->Width()) * partial_->Height());
    const std::vector<std::uint32_t> a = partial_->Pixels(), b = full_->Pixels();
    if (a == b) return "";
    std::size_t count = 0, first = a.size();
    // The box starts inside out, so the first differing pixel sets all four edges.
    int x0 = partial_->Width(), y0 = partial_->Height(), x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (count++ == 0) first = i;
        // Pixels run row by row: at width 100, index 250 is x 50, y 2.
        const int x = static_cast<int>(i % static_cast<std::size_t>(partial_->Width()));
        const int y = static_cast<int>(i / static_cast<std::size_t>(partial_->Width()));
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    ++framesDiffering;
    restart_ = true;
    haveDifference_ = true;
    std::ostringstream out;
    out << count << " pixels differ within " << x0 << "," << y0 << " to " << x1 << "," << y1
        << ", the first at " << first % static_cast<std::size_t>(partial_->Width()) << ","
        << first / static_cast<std::size_t>(partial_->Width());
    return out.str();
}

std::string PresenterCheck::WriteLastDifference(const std::filesystem::path& stem) const {
    if (!haveDifference_) return "no frame differed";
    for (const auto& [presenter, suffix] :
         {std::pair{partial_.get(), "-partial.png"}, std::pair{full_.get(), "-full.png"}}) {
        const std::string why =
            WritePng(stem.string() + suffix, presenter->Width(), presenter->Height(), presenter->Pixels());
        if (!why.empty()) return why;
    }
    return "";
}

}  // namespace vl
#endif
