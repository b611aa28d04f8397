#include "platform/draw/DirtyRegions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/draw/DrawList.hpp"
#include "platform/draw/OpaqueRows.hpp"  // OpaqueRun

namespace vl {

namespace {

constexpr float kRadiansPerDegree = 0.0174532925f;
// Far beyond any screen, yet small enough that sums of two never overflow an int.
constexpr float kCoordinateLimit = 1.0e8f;

// The renderer truncates and rounds its own way; a pixel more on every side covers it.
constexpr int kRoundingMargin = 1;
// Software rotation computes its own bounding box from rounded sizes.
constexpr int kRotationMargin = 3;

// A generous em per character covers the widest common glyphs of a proportional font.
constexpr float kTextEmsPerCharacter = 1.25f;
// A line is about 1.2 em tall; the extra covers accents and descenders of unusual fonts.
constexpr float kTextLineEms = 1.6f;

int Floor(float v) {
    return static_cast<int>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}
int Ceil(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}

PixelRect Outward(float x0, float y0, float x1, float y1, int margin) {
    if (!(x1 > x0) || !(y1 > y0)) return {};  // also refuses NaN
    const int left = Floor(x0) - margin, top = Floor(y0) - margin;
    return {left, top, Ceil(x1) + margin - left, Ceil(y1) + margin - top};
}

std::size_t Utf8Length(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

PixelRect SpriteBounds(const DrawItem& item) {
    const Rect& d = item.dest;
    if (item.angle == 0) return Outward(d.x, d.y, d.x + d.width, d.y + d.height, kRoundingMargin);
    // Clockwise on a screen whose y axis points down.
    const float radians = item.angle * kRadiansPerDegree;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float cx = d.x + item.center.x, cy = d.y + item.center.y;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec2 corner : {Vec2{d.x, d.y}, Vec2{d.x + d.width, d.y}, Vec2{d.x, d.y + d.height},
                              Vec2{d.x + d.width, d.y + d.height}}) {
        const float rx = corner.x - cx, ry = corner.y - cy;
        const float x = cx + rx * cs - ry * sn, y = cy + rx * sn + ry * cs;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return Outward(x0, y0, x1, y1, kRotationMargin);
}

// A text's extent at the estimate's generous em per character.
struct TextEstimate {
    float widest = 0;      // the widest paragraph laid on one line
    float widestWord = 0;  // what wrapping cannot split
    int lines = 0;         // wrapped to the box
};

TextEstimate Estimate(const std::string& text, float em, float boxWidth) {
    TextEstimate e;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        const float width = static_cast<float>(Utf8Length(paragraph)) * kTextEmsPerCharacter * em;
        e.widest = std::max(e.widest, width);
        float used = 0;
        int lines = 1;
        // Word by word, as wrapping lays them: a word that does not fit starts a line.
        for (std::size_t w = 0; w <= paragraph.size();) {
            const std::size_t space = std::min(paragraph.find(' ', w), paragraph.size());
            const float word = static_cast<float>(Utf8Length(paragraph.substr(w, space - w)) + 1) *
                               kTextEmsPerCharacter * em;
            e.widestWord = std::max(e.widestWord, word);
            if (used > 0 && used + word > boxWidth) {
                ++lines;
                used = 0;
            }
            used += word;
            // A word wider than the box may be broken across lines of its own.
            if (word > boxWidth) {
                lines += static_cast<int>(std::ceil(word / boxWidth)) - 1;
                used = word - std::floor(word / boxWidth) * boxWidth;
            }
            w = space + 1;
        }
        e.lines += lines;
        start = end + 1;
    }
    return e;
}

PixelRect TextBounds(const DrawItem& item, const TextMeasure& measure) {
    if (measure) {
        const Rect r = measure(item);
        // The renderer snaps texts to whole device pixels, which can move them a pixel either way.
        return Outward(r.x, r.y, r.x + r.width, r.y + r.height, kRoundingMargin + 1);
    }
    const Rect& d = item.dest;
    const float em = std::max(item.fontPixels, 1.0f);
    const float boxWidth = std::max(d.width, 1.0f);
    const TextEstimate e = Estimate(item.text, em, boxWidth);
    // A text on one line that fits its box is drawn as it is; any other is wrapped to the box.
    const bool wrapped = e.lines > 1 || e.widest + em > boxWidth;
    const float width = wrapped ? std::max(boxWidth, e.widestWord) + em : e.widest + em;
    float x0 = d.x + (d.width - width) * 0.5f;
    if (item.align == TextAlign::Left)
        x0 = d.x;
    else if (item.align == TextAlign::Right)
        x0 = d.x + d.width - width;
    const float cy = d.y + d.height * 0.5f;
    const float half = kTextLineEms * em * static_cast<float>(std::max(e.lines, 1)) * 0.5f;
    return Outward(x0, cy - half, x0 + width, cy + half, kRoundingMargin + 1);
}

// What joining two rectangles paints that neither needed.
long long Waste(const PixelRect& a, const PixelRect& b) {
    return Union(a, b).Area() - a.Area() - b.Area() + Intersection(a, b).Area();
}

// Overlapping rectangles are always joined, so no pixel is drawn twice; near ones when joining
// paints no more than strips `gap` wide along their sides would: a small mark beside a large change
// keeps its own pass.
bool Near(const PixelRect& a, const PixelRect& b, int gap) {
    if (Overlaps(a, b)) return true;
    if (!Overlaps(Inflated(a, gap), b)) return false;
    return Waste(a, b) <= static_cast<long long>(gap) * (a.width + a.height + b.width + b.height);
}

// Adds `r` to a set of rectangles that are not near one another, keeping it so.
void AddMerged(std::vector<PixelRect>& set, PixelRect r, int nearGap) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < set.size(); ++i)
            if (Near(set[i], r, nearGap)) {
                r = Union(r, set[i]);
                set.erase(set.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
    }
    set.push_back(r);
}

// An unchanged picture whose opaque pixels hide what is behind them.
struct Cover {
    std::size_t index = 0;
    OutputCover at;
    PixelRect box;  // logical
};

// A change: the item's index and where it was and is.
struct Change {
    std::size_t index = 0;
    PixelRect was, now;
};

// Only pictures drawn after a change and near it can hide any of it: the others are not looked up.
std::vector<Cover> FindCovers(const DrawList& before, const DrawList& after,
                              const std::vector<Change>& changes, const DirtyOptions& options) {
    std::vector<Cover> covers;
    if (changes.empty()) return covers;
    // As far as InSight looks around a change.
    const int reach = options.outputScale > 0 ? static_cast<int>(std::ceil(2 / options.outputScale)) + 1 : 0;
    std::vector<PixelRect> near;
    PixelRect all;
    for (const Change& c : changes)
        for (const PixelRect& r : {c.was, c.now}) {
            near.push_back(Inflated(r, reach));
            all = Union(all, near.back());
        }
    for (std::size_t i = changes.front().index + 1; i < after.items.size(); ++i) {
        const DrawItem& item = after.items[i];
        const Rect& d = item.dest;
        // A picture cut by the view's edge lands by other rounding, so only whole ones count.
        if (item.kind != DrawItem::Kind::Sprite || !(d.x >= 0) || !(d.y >= 0) ||
            !(d.x + d.width <= static_cast<float>(options.screenWidth)) ||
            !(d.y + d.height <= static_cast<float>(options.screenHeight)) || !SameItem(before.items[i], item))
            continue;
        Cover c{i, {}, ItemBounds(item)};
        if (c.box.Empty() || !Overlaps(c.box, all)) continue;
        bool nearAChange = false;
        for (std::size_t k = 0; k < changes.size() && changes[k].index < i && !nearAChange; ++k)
            nearAChange = Overlaps(c.box, near[2 * k]) || Overlaps(c.box, near[2 * k + 1]);
        if (nearAChange && options.cover(item, c.at) && c.at.rows) covers.push_back(c);
    }
    return covers;
}

// The part of logical `r` that the covers drawn after item `above` may leave in sight, as one
// rectangle: row by row of the output, the first and last pixels no cover hides.
PixelRect InSight(const PixelRect& r, std::size_t above, const std::vector<Cover>& covers,
                  const DirtyOptions& options) {
    const float s = options.outputScale;
    if (!(s > 0) || r.Empty()) return r;
    // The covers of every output pixel looked at below, a logical pixel or more beyond `r`.
    const PixelRect near = Inflated(r, static_cast<int>(std::ceil(2 / s)) + 1);
    std::vector<const Cover*> over;
    for (const Cover& c : covers)
        if (c.index > above && Overlaps(c.box, near)) over.push_back(&c);
    if (over.empty()) return r;
    // Every output pixel that any pixel of `r` touches, and one more each way.
    const int x0 = options.outputX + Floor(static_cast<float>(r.x) * s) - 1;
    const int y0 = options.outputY + Floor(static_cast<float>(r.y) * s) - 1;
    const int x1 = options.outputX + Ceil(static_cast<float>(r.x + r.width) * s) + 1;
    const int y1 = options.outputY + Ceil(static_cast<float>(r.y + r.height) * s) + 1;
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    int left = top, right = bottom;
    std::vector<std::pair<int, int>> hidden;
    for (int y = y0; y < y1; ++y) {
        hidden.clear();
        for (const Cover* c : over) {
            const int row = y - c->at.y;
            if (row < 0 || row >= static_cast<int>(c->at.rows->size())) continue;
            const OpaqueRun& run = (*c->at.rows)[static_cast<std::size_t>(row)];
            if (run.begin < run.end) hidden.emplace_back(c->at.x + run.begin, c->at.x + run.end);
        }
        int from = x0, to = x1;
        std::sort(hidden.begin(), hidden.end());
        for (const auto& [b, e] : hidden) {
            if (b > from) break;
            from = std::max(from, e);
        }
        if (from >= to) continue;
        std::sort(hidden.begin(), hidden.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [b, e] : hidden) {
            if (e < to) break;
            to = std::min(to, b);
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
        left = std::min(left, from);
        right = std::max(right, to);
    }
    if (top > bottom) return {};
    // Back to logical pixels, a pixel over for the rounding.
    const auto logical = [s](int output, int offset) { return static_cast<float>(output - offset) / s; };
    const PixelRect seen = Outward(logical(left, options.outputX), logical(top, options.outputY),
                                   logical(right, options.outputX), logical(bottom, options.outputY), 1);
    return Intersection(seen, r);
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b.Empty() ? PixelRect{} : b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return !Intersection(a, b).Empty();
}

PixelRect Inflated(const PixelRect& r, int by) {
    if (r.Empty()) return r;
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

PixelRect ItemBounds(const DrawItem& item, const TextMeasure& measure) {
    if (!(item.color.a > 0)) return {};
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            if (!item.sheet || item.srcW <= 0 || item.srcH <= 0) return {};
            return SpriteBounds(item);
        case DrawItem::Kind::Fill:
            return Outward(item.dest.x, item.dest.y, item.dest.x + item.dest.width,
                           item.dest.y + item.dest.height, kRoundingMargin);
        case DrawItem::Kind::Text:
            if (item.text.empty()) return {};
            return TextBounds(item, measure);
    }
    return {};
}

DirtyRegions FindDirtyRegions(const DrawList& before, const DrawList& after, const DirtyOptions& options) {
    DirtyRegions out;
    if (!(before.background == after.background) || before.items.size() != after.items.size()) {
        out.everything = true;
        return out;
    }
    const PixelRect screen{0, 0, options.screenWidth, options.screenHeight};
    std::vector<Change> changes;
    for (std::size_t i = 0; i < after.items.size(); ++i) {
        const DrawItem& was = before.items[i];
        const DrawItem& now = after.items[i];
        if (SameItem(was, now)) continue;
        changes.push_back({i, Intersection(ItemBounds(was, options.measureText), screen),
                           Intersection(ItemBounds(now, options.measureText), screen)});
    }
    const std::vector<Cover> covers =
        options.cover ? FindCovers(before, after, changes, options) : std::vector<Cover>{};
    std::vector<PixelRect> changed;
    for (const Change& c : changes)
        for (const PixelRect& r : {c.was, c.now})
            if (const PixelRect on = InSight(r, c.index, covers, options); !on.Empty()) changed.push_back(on);
    out.rects = MergeRects(changed, options.maxRects, options.nearGap);
    return out;
}

std::vector<PixelRect> MergeRects(const std::vector<PixelRect>& rects, int maxRects, int nearGap) {
    std::vector<PixelRect> set;
    const std::size_t cap = static_cast<std::size_t>(std::max(maxRects, 1));
    PixelRect bounding;
    long long covered = 0;
    for (const PixelRect& r : rects) {
        if (r.Empty()) continue;
        AddMerged(set, r, nearGap);
        while (set.size() > cap) {
            std::size_t bestI = 0, bestJ = 1;
            long long best = std::numeric_limits<long long>::max();
            for (std::size_t i = 0; i < set.size(); ++i)
                for (std::size_t j = i + 1; j < set.size(); ++j)
                    if (const long long w = Waste(set[i], set[j]); w < best) {
                        best = w;
                        bestI = i;
                        bestJ = j;
                    }
            const PixelRect joined = Union(set[bestI], set[bestJ]);
            set.erase(set.begin() + static_cast<std::ptrdiff_t>(bestJ));
            set.erase(set.begin() + static_cast<std::ptrdiff_t>(bestI));
            AddMerged(set, joined, nearGap);
        }
    }
    for (const PixelRect& r : set) {
        bounding = Union(bounding, r);
        covered += r.Area();
    }
    // A pass costs little beyond its pixels: separate ones are worth it unless they spare almost nothing.
    if (set.size() > 1 && covered * 10 >= bounding.Area() * 9) return {bounding};
    return set;
}

}  // namespace vl
