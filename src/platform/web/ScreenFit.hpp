#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Math.hpp"
#include "platform/draw/DrawList.hpp"

namespace vl {

// How the logical screen sits in the canvas's real pixels. The game always sees 720 logical rows;
// a wide phone gets a wider logical screen instead of black bars, up to a limit past which the
// board would look lost; a screen narrower than 16:9 keeps 1280 columns and gets bars.
struct ScreenFit {
    int logicalWidth = 1280, logicalHeight = 720;
    float scale = 1;                 // real pixels per logical pixel
    float offsetX = 0, offsetY = 0;  // where the logical screen's top left corner lies, in real pixels

    static constexpr int kHeight = 720;
    static constexpr int kMinWidth = 1280;
    static constexpr int kMaxWidth = 1728;  // 2.4:1

    static ScreenFit For(int pixelWidth, int pixelHeight) {
        ScreenFit fit;
        if (pixelWidth <= 0 || pixelHeight <= 0) return fit;
        const double aspect = static_cast<double>(pixelWidth) / pixelHeight;
        fit.logicalWidth = std::clamp(static_cast<int>(std::lround(kHeight * aspect)), kMinWidth, kMaxWidth);
        fit.scale = std::min(static_cast<float>(pixelWidth) / static_cast<float>(fit.logicalWidth),
                             static_cast<float>(pixelHeight) / static_cast<float>(kHeight));
        // Whole pixels, so the bars and the picture's edges stay crisp.
        fit.offsetX = std::floor((pixelWidth - fit.logicalWidth * fit.scale) * 0.5f);
        fit.offsetY = std::floor((pixelHeight - kHeight * fit.scale) * 0.5f);
        return fit;
    }

    Vec2 ToReal(Vec2 logical) const { return {offsetX + logical.x * scale, offsetY + logical.y * scale}; }
    Vec2 ToLogical(Vec2 real) const { return {(real.x - offsetX) / scale, (real.y - offsetY) / scale}; }
};

// The four corners of a drawn rectangle in real pixels, in the order top left, top right,
// bottom right, bottom left of the unturned picture: the item's rectangle turned clockwise
// by its angle about its centre point.
inline std::array<Vec2, 4> ItemCorners(const DrawItem& item, const ScreenFit& fit) {
    const Rect& d = item.dest;
    const std::array<Vec2, 4> local{Vec2{0, 0}, Vec2{d.width, 0}, Vec2{d.width, d.height}, Vec2{0, d.height}};
    std::array<Vec2, 4> out;
    const float radians = item.angle * 0.0174532925f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (std::size_t i = 0; i < 4; ++i) {
        const float rx = local[i].x - item.center.x, ry = local[i].y - item.center.y;
        const Vec2 turned{d.x + item.center.x + rx * cs - ry * sn, d.y + item.center.y + rx * sn + ry * cs};
        out[i] = fit.ToReal(turned);
    }
    return out;
}

}  // namespace vl
