/*
 * Turns a scene into one flat list of draw items, in the order they are painted, so an item's
 * place in the list is its only depth. BuildDrawList runs the whole path: it sorts the sprites,
 * has each one's transform reduced to a rectangle, an angle and a flip, and then appends the
 * interface canvas by canvas, so the interface covers the world. Captions pass through LayOutText,
 * which settles their box, wording and size before the item is stored. The comparison functions
 * and FirstShownItem read finished lists and depend on that same order.
 */
#include "platform/draw/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/StableSort.hpp"
#include "platform/core/Utf8.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/TextLayout.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

// Alpha is left alone, so a shaded control gets darker without becoming see-through.
Color Times(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The search starts at the object itself and the nearest canvas wins, even a disabled one. The
// caller tests `enabled` afterwards, so a disabled inner canvas hides its elements although an
// outer one is enabled.
const Canvas* CanvasOf(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->Parent().Get())
        if (const auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

// An item that draws the sprite's part of its sheet; where and how is up to the caller.
DrawItem FromSprite(const Sprite& sprite) {
    DrawItem item;
    item.sheet = sprite.sheet;
    item.srcX = sprite.x;
    item.srcY = sprite.y;
    item.srcW = sprite.width;
    item.srcH = sprite.height;
    return item;
}

DrawItem Fill(Rect r, Color c) {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.dest = r;
    item.color = c;
    return item;
}

void AddUiSprite(DrawList& list, const Sprite& sprite, Rect r, Color c) {
    if (!sprite.sheet) return;
    DrawItem item = FromSprite(sprite);
    item.dest = r;
    item.center = {r.width * 0.5f, r.height * 0.5f};
    item.color = c;
    list.items.push_back(std::move(item));
}

// The four strips lie outside `r`. Top and bottom take the corners and the sides stop at r's
// height, so no strip overlaps another: for r = {10, 10, 100, 50} and w = 2 the top is {8, 8, 104,
// 2} and the left side {8, 10, 2, 50}.
void AddFrame(DrawList& list, Rect r, float w, Color c) {
    list.items.push_back(Fill({r.x - w, r.y - w, r.width + 2 * w, w}, c));
    list.items.push_back(Fill({r.x - w, r.y + r.height, r.width + 2 * w, w}, c));
    list.items.push_back(Fill({r.x - w, r.y, w, r.height}, c));
    list.items.push_back(Fill({r.x + r.width, r.y, w, r.height}, c));
}

// A bright frame just outside the control that the keyboard's focus is on, edged in dark so it
// stands out on the light panels as on the night sky.
void AddFocusRing(DrawList& list, Rect r, const Scene& scene) {
    // The ring grows with the screen, 8 pixels at the reference height and never under 2. The dark
    // edge is half as wide and is framed around the rectangle already widened by `w`, so it begins
    // where the bright frame ends.
    const float w = std::max(
        2.0f, 8.0f * static_cast<float>(scene.Service<const Screen>().height) / Canvas::kReferenceHeight);
    const float edge = std::max(1.0f, w * 0.5f);
    AddFrame(list, {r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w}, edge, {0.1f, 0.06f, 0.03f, 1});
    AddFrame(list, r, w, {1, 0.86f, 0.2f, 1});
}

void AddInterface(DrawList& list, const Scene& scene) {
    struct Element {
        const SceneObject* object;
        const UiRect* rect;
        int canvasOrder;
        std::uint64_t canvasSerial;
    };
    std::vector<Element> elements;
    const SceneObject* last = nullptr;
    // Only the previous object is remembered, so the duplicate test relies on one object's
    // rectangles being visited one right after the other.
    scene.ForEachComponent<UiRect>([&](UiRect& rect) {
        const SceneObject& o = rect.object();
        if (&o == last) return;  // an object with two rectangles is drawn once
        last = &o;
        const Canvas* canvas = CanvasOf(o);
        if (!canvas || !canvas->enabled) return;
        elements.push_back({&o, &rect, canvas->sortingOrder, canvas->object().Serial()});
    });
    // Canvases stack by their order; inside one, later objects cover earlier ones.
    StableSort(elements, [](const Element& a, const Element& b) {
        // The serial keeps canvases of equal order apart, so each canvas's elements form one
        // unbroken run. The ring drawing below detects the end of a canvas by that; elements of
        // one canvas compare equal and keep their visiting order.
        if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
        return a.canvasSerial < b.canvasSerial;
    });
    // A ring is drawn once its canvas is done, so no neighbour drawn later covers it.
    std::vector<Rect> rings;
    auto drawRings = [&] {
        for (const Rect& ring : rings)
            AddFocusRing(list, ring, scene);
        rings.clear();
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        // The finished canvas's rings go in before the first element of the next, so a canvas
        // stacked higher still covers them.
        if (i > 0 && elements[i - 1].canvasSerial != e.canvasSerial) drawRings();
        const SceneObject& o = *e.object;
        const Rect r = e.rect->ScreenRect();
        const auto* button = o.GetComponent<UiButton>();
        const bool pressed = button && button->enabled && button->Pressed();
        const float shade = pressed ? 0.7f : (button && !button->interactable ? 0.55f : 1.0f);
        if (const auto* image = o.GetComponent<UiImage>(); image && image->enabled) {
            Color c = Times(image->color, shade);
            if (image->sprite)
                AddUiSprite(list, *image->sprite, r, c);
            else
                list.items.push_back(Fill(r, c));
        } else if (button && button->enabled) {
            // A button with no enabled image would otherwise be invisible, so it gets a plain
            // fill.
            list.items.push_back(Fill(r, Times(Color{0.32f, 0.36f, 0.44f, 1}, shade)));
        }
        if (const auto* slider = o.GetComponent<UiSlider>(); slider && slider->enabled) {
            // Equal limits would divide by zero, so the slider then shows as empty. A value of 2.5
            // between 0 and 10 gives t = 0.25, and values outside the limits stop at the track's
            // ends.
            const float span = slider->maxValue - slider->minValue;
            const float t = span != 0 ? Clamp01((slider->value - slider->minValue) / span) : 0;
            const float trackH = std::max(2.0f, r.height * 0.3f);
            const Rect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
            list.items.push_back(Fill(track, {0.15f, 0.15f, 0.18f, 1}));
            list.items.push_back(Fill({track.x, track.y, track.width * t, trackH}, {0.85f, 0.7f, 0.3f, 1}));
            const float knob = r.height;
            // The knob is half as wide as it is tall and centred on the end of the filled part.
            // With r.x = 100, width 200, height 40 and t = 0.25 it spans 140 to 160, around 150;
            // at either end it reaches a quarter of its height past the track.
            list.items.push_back(Fill({r.x + r.width * t - knob * 0.25f, r.y, knob * 0.5f, knob},
                                      slider->dragging ? Color{1, 1, 1, 1} : Color{0.9f, 0.9f, 0.85f, 1}));
        }
        const auto* slider = o.GetComponent<UiSlider>();
        if ((button && button->enabled && button->focused) || (slider && slider->enabled && slider->focused))
            rings.push_back(r);
        if (const auto* text = o.GetComponent<UiText>();
            text && text->enabled && !text->text.empty() && text->typedLetters != 0) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.color = text->color;
            item.align = text->align;
            const LaidOutText laid = LayOutText(*text, r, scene.Service<const Screen>());
            item.dest = laid.box;
            item.text = laid.fit.text;
            item.fontPixels = laid.fit.pixels;
            item.laidOut = laid.laidOut;
            list.items.push_back(std::move(item));
        }
    }
    // No later element follows the last canvas to trigger its rings, so they are drawn here.
    drawRings();
}

}  // namespace

// An item holds only a rectangle, an angle and a flip, so the transform's linear part is split
// into those. Shear cannot be kept; the drawn area still matches the transform's.
void AddWorldSprite(DrawList& list, const Sprite& sprite, const Affine2& world, const Camera& camera,
                    Color color, bool white) {
    if (!sprite.sheet || sprite.width <= 0 || sprite.height <= 0 || sprite.pixelsPerUnit <= 0) return;
    const float k = camera.UnitsPerPixel();
    // The world's y axis points up and the screen's down: conjugate the linear part by that flip.
    const float qa = world.a / k, qb = -world.b / k, qc = -world.c / k, qd = world.d / k;
    const float det = qa * qd - qb * qc;
    // A transform squashed to a line or point has no area to draw. Past this test `sx` cannot be
    // zero, because qa and qb both zero would make the determinant zero.
    if (std::fabs(det) < 1e-9f) return;
    const bool mirrored = det < 0;
    // `sx` is the length of the transformed x axis, and `sy` is what the area leaves for the other
    // side: with a = 2, d = 3, b = c = 0 and k = 0.5, det is 24, sx is 4 and sy is 6.
    const float sx = std::sqrt(qa * qa + qb * qb);
    const float sy = std::fabs(det) / sx;
    // The mirror is expressed as a left-right flip, so the angle is taken from the reversed x
    // axis. A sprite with a = -1 and d = 1 then gets angle 0 plus flipX, not a half turn.
    const float angle = mirrored ? std::atan2(-qb, -qa) : std::atan2(qb, qa);

    DrawItem item = FromSprite(sprite);
    const float w = sprite.width / sprite.pixelsPerUnit * sx;
    const float h = sprite.height / sprite.pixelsPerUnit * sy;
    // The pivot counts up from the bottom while the item's centre counts down from the top. For a
    // 40 by 20 picture, pivot (0.25, 0) becomes (10, 20), or (30, 20) when mirrored.
    const float px = sprite.pivot.x * w, py = (1 - sprite.pivot.y) * h;
    item.center = {mirrored ? w - px : px, py};
    const Vec2 at = camera.WorldToScreen({world.tx, world.ty});
    item.dest = {at.x - item.center.x, at.y - item.center.y, w, h};
    item.angle = angle * kDegreesPerRadian;
    // Rounding residue is snapped to exactly 0, the value ItemBounds tests for to use the plain
    // rectangle and its smaller margin.
    if (std::fabs(item.angle) < 1e-3f) item.angle = 0;
    item.flipX = mirrored;
    item.white = white;
    item.color = color;
    list.items.push_back(std::move(item));
}

// FindDirtyRegions skips pairs that are equal here, so a field that affects the pixels must be
// compared or its change would stay undrawn. Floats are compared exactly; a NaN makes an item
// differ even from itself.
bool SameItem(const DrawItem& p, const DrawItem& q) {
    auto sameRect = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return p.kind == q.kind && p.sheet == q.sheet && p.srcX == q.srcX && p.srcY == q.srcY &&
           p.srcW == q.srcW && p.srcH == q.srcH && sameRect(p.dest, q.dest) && p.center == q.center &&
           p.angle == q.angle && p.flipX == q.flipX && p.flipY == q.flipY && p.white == q.white &&
           p.color == q.color && p.fontPixels == q.fontPixels && p.align == q.align && p.text == q.text &&
           p.laidOut == q.laidOut;
}

bool SamePicture(const DrawList& a, const DrawList& b) {
    return a.background == b.background && a.items.size() == b.items.size() &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), SameItem);
}

// Searches from the topmost item down, so the fill found is the last one to cover the whole view
// and all items before its index are hidden. The countdown tests before it decrements, which also
// handles an empty list.
ShownItems FirstShownItem(const DrawList& list, float width, float height) {
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        // A fill is never turned; only a wholly opaque one hides what lies under it.
        if (item.kind == DrawItem::Kind::Fill && item.color.a >= 1.0f && item.dest.x <= 0 &&
            item.dest.y <= 0 && item.dest.x + item.dest.width >= width &&
            item.dest.y + item.dest.height >= height)
            return {i, true};
    }
    return {};
}

LaidOutText LayOutText(const UiText& text, Rect rect, const Screen& screen) {
    Rect box = rect;
    // A caption on a framed picture (a button) keeps clear of the frame, and of the nails a tenth of
    // the button's width in from each end.
    if (const auto* image = text.object().GetComponent<UiImage>(); image && image->enabled && image->sprite) {
        // A 200 by 50 button gets margins of 24 and 5, leaving 152 by 40. The second term takes
        // over on tall, narrow ones: 50 by 200 gives 7.5 across, not 6.
        const float across = std::max(rect.width * 0.12f, std::min(rect.width, rect.height) * 0.15f);
        const float down = rect.height * 0.1f;
        box = {rect.x + across, rect.y + down, std::max(0.0f, rect.width - 2 * across),
               std::max(0.0f, rect.height - 2 * down)};
    }
    const std::string shown = ShownText(screen.language, text.Drawn(screen.catalog));
    const float pixels =
        text.fontSize * screen.textScale * static_cast<float>(screen.height) / Canvas::kReferenceHeight;
    // Without a font nothing can be measured, so the text keeps its full size and `laidOut` is
    // false.
    if (!screen.textLayout || !screen.textLayout->Font()) return {{shown, pixels, 0, 0, true}, box, false};
    return {screen.textLayout->Fit(shown, pixels, box.width, box.height), box, true};
}

// Unlike in LayOutText, the size is not scaled by the screen's height, so the width is in
// reference-height pixels. Without a font each character counts as 0.6 em: ten at size 20 and text
// scale 1 give 120.
float ShownLineWidth(const Screen& screen, const std::string& text, float fontSize) {
    const std::vector<char32_t> shown =
        DecodeUtf8(ShownText(screen.language, screen.catalog ? screen.catalog->Shown(text) : text), 512);
    const float pixels = fontSize * screen.textScale;
    const FontMetrics* font = screen.textLayout ? screen.textLayout->Font() : nullptr;
    if (!font) return pixels * 0.6f * static_cast<float>(shown.size());
    return font->LineWidth(std::u32string(shown.begin(), shown.end()), pixels);
}

// Without a main camera the background keeps its default and only the interface is listed.
DrawList BuildDrawList(const Scene& scene) {
    DrawList list;
    const Camera* camera = Camera::Main(scene);
    if (camera) {
        list.background = camera->background;
        struct Entry {
            const SpriteRenderer* renderer;
            std::uint64_t serial;  // its place among equal orders: its own, or the one it follows
            bool follows;
            std::uint64_t own;
        };
        std::vector<Entry> sprites;
        scene.ForEachComponent<SpriteRenderer>([&](const SpriteRenderer& r) {
            if (!r.enabled || !r.sprite) return;
            const SceneObject& o = r.object();
            const SceneObject* after = r.drawsAfter.Get();
            // A follower borrows the serial of the object it follows. If object 5 is followed by
            // object 9, their keys are (5, false, 5) and (5, true, 9), so 9 comes right after 5
            // and before object 6. This holds only within one sortingOrder, which is compared
            // first.
            sprites.push_back({&r, after ? after->Serial() : o.Serial(), after != nullptr, o.Serial()});
        });
        StableSort(sprites, [](const Entry& a, const Entry& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            if (a.serial != b.serial) return a.serial < b.serial;
            if (a.follows != b.follows) return b.follows;
            return a.own < b.own;
        });
        list.items.reserve(sprites.size());
        for (const Entry& e : sprites)
            AddWorldSprite(list, *e.renderer->sprite, e.renderer->object().WorldMatrix(), *camera,
                           e.renderer->color, e.renderer->material == Material::White);
    }
    AddInterface(list, scene);
    return list;
}

}  // namespace vl
