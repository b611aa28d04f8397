/*
 * Measures what an object covers on screen and finds a place for a panel that keeps clear of such
 * rectangles. DrawnScreenRect walks an object's tree and joins the rectangles of its sprites;
 * PlacePanel tries candidate places in order of preference against a list of rectangles to avoid.
 * PlaceOnScreen wraps PlacePanel for interface elements, going from canvas units to pixels and
 * back. Nothing is kept between calls.
 */
#include "presentation/PanelPlacement.hpp"

#include <algorithm>
#include <limits>

#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/SceneObject.hpp"

namespace vl {

namespace {

// An empty first rectangle is replaced and not joined, otherwise the zero rectangle that a
// measurement starts from would stretch every result to the screen's origin.
Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that only touch do not overlap: spans 0 to 10 and 10 to 20 give a width of 0, hence
// area 0. Both sides are tested because two negative ones would multiply to a positive area.
float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

void AddDrawn(const Camera& camera, const SceneObject& object, Rect& into) {
    // An inactive object ends the walk here, so its children are not measured either.
    if (!object.ActiveInHierarchy()) return;
    if (const auto* renderer = object.GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        // The sprite goes through the same projection as for drawing, into a throwaway list, and
        // only its target rectangle is used. The list stays empty when nothing was added for it.
        DrawList list;
        AddWorldSprite(list, *renderer->sprite, object.WorldMatrix(), camera, renderer->color, false);
        if (!list.items.empty()) into = Union(into, list.items.back().dest);
    }
    for (const ObjectRef& child : object.Children())
        if (const SceneObject* c = child.Get()) AddDrawn(camera, *c, into);
}

}  // namespace

Rect DrawnScreenRect(const Camera& camera, const SceneObject& object) {
    Rect drawn;
    AddDrawn(camera, object, drawn);
    return drawn;
}

bool Meets(const Rect& a, const Rect& b) {
    return OverlapArea(a, b) > 0;
}

Rect PlacePanel(const Rect& bounds, Vec2 size, float margin, const std::vector<Rect>& avoid) {
    const float left = bounds.x + margin, top = bounds.y + margin;
    // The range of the panel's top left corner. With bounds 1000 wide from 0, margin 12 and a
    // panel 200 wide, it runs from 12 to 788, with the middle at 400. A panel too big for the
    // bounds gets a single position, at the left or top margin.
    const float right = std::max(left, bounds.x + bounds.width - margin - size.x);
    const float bottom = std::max(top, bounds.y + bounds.height - margin - size.y);
    const float midX = (left + right) / 2, midY = (top + bottom) / 2;
    std::vector<Vec2> places = {{midX, top},    {midX, bottom},  {left, top},  {right, top},
                                {left, bottom}, {right, bottom}, {left, midY}, {right, midY}};
    // Twelve steps give 13 by 13 grid places, tried row by row from the top after the eight
    // preferred ones.
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j)
            places.push_back({left + (right - left) * static_cast<float>(j) / kSteps,
                              top + (bottom - top) * static_cast<float>(i) / kSteps});
    Rect best{places.front().x, places.front().y, size.x, size.y};
    float bestCover = std::numeric_limits<float>::max();
    for (const Vec2& p : places) {
        const Rect r{p.x, p.y, size.x, size.y};
        float cover = 0;
        // Areas are summed per rectangle, so a spot where two of them overlap counts twice.
        for (const Rect& a : avoid)
            cover += OverlapArea(r, a);
        if (cover == 0) return r;
        // The strict comparison keeps the earlier, more familiar place when two cover the same
        // area.
        if (cover < bestCover) {
            bestCover = cover;
            best = r;
        }
    }
    return best;
}

void PlaceOnScreen(UiRect& rect, const Screen& screen, const std::vector<Rect>& avoid,
                   const std::vector<Rect>& alsoIfPossible) {
    // Pixels per canvas unit. Size and margin are multiplied by it for the search, and the result
    // is divided by it at the end.
    const float k = static_cast<float>(screen.height) / Canvas::kReferenceHeight;
    const Rect bounds{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    std::vector<Rect> both = avoid;
    both.insert(both.end(), alsoIfPossible.begin(), alsoIfPossible.end());
    Rect placed = PlacePanel(bounds, rect.size * k, 12 * k, both);
    // If even the best place touches something, the optional rectangles are dropped and the search
    // runs again, so that they cannot push the panel onto one it has to avoid.
    if (std::any_of(both.begin(), both.end(), [&](const Rect& r) { return Meets(placed, r); }))
        placed = PlacePanel(bounds, rect.size * k, 12 * k, avoid);
    // The place found is a top left corner, so anchor and pivot are zeroed to make the offset mean
    // just that.
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.offset = Vec2{placed.x, placed.y} * (1 / k);
}

}  // namespace vl
