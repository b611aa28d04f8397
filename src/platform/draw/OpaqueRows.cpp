/*
 * Finds the longest stretch of fully opaque pixels in each row of a rectangle of a sheet's atlas,
 * and remembers the answer. A request is first checked against the atlas bounds and the size of
 * the pixel array, then looked up by sheet version and rectangle. The pixels are scanned on a
 * miss, and the rows found stay in the map until it reaches its limit and is emptied whole.
 */
#include "platform/draw/OpaqueRows.hpp"

#include <algorithm>

#include "platform/draw/Sprite.hpp"

namespace vl {

namespace {

// Far more parts than any scene draws; past it the parts of sheets from scenes gone are let go.
constexpr std::size_t kMaxParts = 4096;

}  // namespace

std::vector<OpaqueRun> OpaqueRunsOf(const std::uint32_t* pixels, int width, int height, int stride,
                                    int alphaShift) {
    std::vector<OpaqueRun> rows(static_cast<std::size_t>(std::max(height, 0)));
    const std::uint32_t opaque = 0xFFu << alphaShift;
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(row) * stride;
        OpaqueRun& best = rows[static_cast<std::size_t>(row)];
        for (int i = 0; i < width;) {
            if ((p[i] & opaque) != opaque) {
                ++i;
                continue;
            }
            int j = i;
            while (j < width && (p[j] & opaque) == opaque)
                ++j;
            // Strictly longer, so the leftmost of equal runs wins: with pixels 0, 1, 3 and 4
            // opaque the row gives {0, 2}.
            if (j - i > best.end - best.begin) best = {i, j};
            i = j;
        }
    }
    return rows;
}

const std::vector<OpaqueRun>* OpaqueRows::Of(const SpriteSheet& sheet, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
        x + width > sheet.atlasWidth || y + height > sheet.atlasHeight ||
        sheet.pixels.size() != static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight)
        return nullptr;
    const Key key{sheet.version, static_cast<std::uint64_t>(x) | static_cast<std::uint64_t>(y) << 16 |
                                     static_cast<std::uint64_t>(width) << 32 |
                                     static_cast<std::uint64_t>(height) << 48};
    if (auto it = runs_.find(key); it != runs_.end()) return &it->second;
    if (runs_.size() >= kMaxParts) runs_.clear();
    // The sheet's pixels are 0xRRGGBBAA: alpha is the lowest byte.
    std::vector<OpaqueRun> rows =
        OpaqueRunsOf(sheet.pixels.data() + static_cast<std::size_t>(y) * sheet.atlasWidth + x, width, height,
                     sheet.atlasWidth, 0);
    // Growth of the map leaves this pointer valid, but the clear above does not, so it must not be
    // kept across a later call.
    return &runs_.emplace(key, std::move(rows)).first->second;
}

}  // namespace vl
