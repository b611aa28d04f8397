#pragma once
#include <functional>
#include <vector>

#include "platform/draw/Ui.hpp"  // Rect

namespace vl {

struct DrawItem;
struct DrawList;
struct OpaqueRun;

// A rectangle of whole screen pixels: x..x+width-1 by y..y+height-1.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);
bool Overlaps(const PixelRect& a, const PixelRect& b);
PixelRect Inflated(const PixelRect& r, int by);

// Where a renderer puts a text's pixels, in logical screen pixels: every wrapped line of it, which
// may reach past its box. Only the renderer knows its font.
using TextMeasure = std::function<Rect(const DrawItem&)>;

// Where a picture's pixels that let nothing through land on the output: each output row's run,
// from the output pixel (x, y) down.
struct OutputCover {
    int x = 0, y = 0;
    const std::vector<OpaqueRun>* rows = nullptr;
};
// Fills in where the renderer put an item's opaque pixels when it last drew it; false when it
// cannot say for sure.
using CoverLookup = std::function<bool(const DrawItem&, OutputCover&)>;

// Every pixel an item can touch, in logical screen pixels, with a pixel to spare for the
// renderer's rounding. Rotation is covered by the turned corners. Empty when it draws nothing.
// A text is where `measure` puts it; without one its extent is estimated generously from its
// length, wrapped to its box's width as the renderer wraps it.
PixelRect ItemBounds(const DrawItem& item, const TextMeasure& measure = {});

// Where a frame differs from the one before it, as a few rectangles inside the screen.
struct DirtyRegions {
    bool everything = false;  // nothing on the screen can be kept
    std::vector<PixelRect> rects;
    bool Empty() const { return !everything && rects.empty(); }
};

struct DirtyOptions {
    int screenWidth = 1280, screenHeight = 720;
    int maxRects = 8;
    // Rectangles this close are drawn as one: each pass over the items costs more than a strip of pixels.
    int nearGap = 16;
    TextMeasure measureText;  // none: texts are estimated
    // What opaque pictures hide: the part of a change behind unchanged opaque pictures drawn after
    // it shows nowhere and is left out. None: every change is drawn.
    CoverLookup cover;
    // How the logical screen lies on the output: output pixel = offset + logical * scale.
    float outputScale = 1;
    int outputX = 0, outputY = 0;
};

// Item by item, the union of the old and new bounds of every pair that differ, less what opaque
// pictures drawn after them hide (see `DirtyOptions::cover`). Lists of
// different lengths cannot be paired up, and a new background covers it all: both give everything.
DirtyRegions FindDirtyRegions(const DrawList& before, const DrawList& after, const DirtyOptions& options);

// Joins overlapping or near rectangles, then the pairs that waste the fewest pixels until at most
// `maxRects` are left; when they cover nearly all of their bounding box, that box alone.
std::vector<PixelRect> MergeRects(const std::vector<PixelRect>& rects, int maxRects, int nearGap);

}  // namespace vl
