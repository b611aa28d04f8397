#include "platform/draw/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/draw/DrawList.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/draw/TextLayout.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

namespace {

// Rounding of the screen's pixels: a touch this small is no overlap.
constexpr float kTolerance = 1;
// What stays free between a page's edge and what sits on it, in reference pixels.
constexpr float kPageMargin = 6;
// The shorter of the phones the game is made for, 844 x 390 CSS pixels, held sideways; on it every
// button is at least a finger's 44 CSS pixels each way and a text at least 12 CSS pixels tall.
constexpr float kPhoneHeight = 390;
constexpr float kSmallestTarget = 44;
constexpr float kSmallestText = 12;

struct Element {
    const SceneObject* object;
    Rect rect;    // the box; for a text, the extent of its lines
    bool isText;  // else a button or a slider
    const SceneObject* layer;
    int canvasOrder;
    std::string text;
};

// A picture drawn over what lies on lower canvases.
struct Cover {
    const SceneObject* object;
    Rect rect;
    int canvasOrder;
};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.x + inner.width <= outer.x + outer.width + kTolerance &&
           inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kTolerance < b.x + b.width && b.x + kTolerance < a.x + a.width &&
           a.y + kTolerance < b.y + b.height && b.y + kTolerance < a.y + a.height;
}

bool IsAncestor(const SceneObject* ancestor, const SceneObject* of) {
    for (const SceneObject* at = of; at; at = at->Parent().Get())
        if (at == ancestor) return true;
    return false;
}

std::string PathOf(const SceneObject& o) {
    const SceneObject* parent = o.Parent().Get();
    return parent ? parent->Name() + "/" + o.Name() : o.Name();
}

// The top of the layer an element is drawn in: the nearest ancestor that takes taps for what
// lies behind it (an open panel), else the canvas.
const SceneObject* LayerOf(const SceneObject& o) {
    const SceneObject* last = &o;
    for (const SceneObject* at = o.Parent().Get(); at; at = at->Parent().Get()) {
        if (const auto* r = at->GetComponent<UiRect>(); r && r->blocksPointer) return at;
        last = at;
    }
    return last;
}

bool IsPage(const UiImage* image) {
    if (!image || !image->enabled || !image->sprite || !image->sprite->sheet) return false;
    const std::string& name = image->sprite->name;
    return name == "Panel_0" || name == "DialogueBox_0" || name == "Book_0";
}

// The page of the panel, dialogue box or book an element sits on, less a margin: their pictures
// frame the page with a border four of their pixels wide.
bool PageOf(const SceneObject& o, Rect& page, float margin) {
    for (const SceneObject* at = o.Parent().Get(); at; at = at->Parent().Get()) {
        const auto* image = at->GetComponent<UiImage>();
        const auto* rect = at->GetComponent<UiRect>();
        if (!rect || !image || !image->enabled || !image->sprite) continue;
        // On another picture (a name plate, a portrait) it follows that picture instead.
        if (!IsPage(image) || image->sprite->width <= 8 || image->sprite->height <= 8) return false;
        const Rect r = rect->ScreenRect();
        const float across = r.width * 4 / static_cast<float>(image->sprite->width) + margin;
        const float down = r.height * 4 / static_cast<float>(image->sprite->height) + margin;
        page = {r.x + across, r.y + down, r.width - 2 * across, r.height - 2 * down};
        return true;
    }
    return false;
}

// Whether the element is part of a block that moves through the screen from beyond its top or
// bottom (the credits' roll): its lines come and go across the edges.
bool Rolls(const SceneObject& o) {
    const float screenHeight = static_cast<float>(o.scene().Service<const Screen>().height);
    for (const SceneObject* at = o.Parent().Get(); at; at = at->Parent().Get())
        if (const auto* r = at->GetComponent<UiRect>()) {
            const Rect box = r->ScreenRect();
            if (box.y < -kTolerance || box.y + box.height > screenHeight + kTolerance) return true;
        }
    return false;
}

Rect Extent(const TextFit& fit, const Rect& box, TextAlign align) {
    float x = box.x + (box.width - fit.width) * 0.5f;
    if (align == TextAlign::Left) x = box.x;
    if (align == TextAlign::Right) x = box.x + box.width - fit.width;
    return {x, box.y + (box.height - fit.height) * 0.5f, fit.width, fit.height};
}

// Whether a caption's extent covers any of its button picture's frame or nails: a pixel of another
// colour than the face at the picture's middle, in a row of the picture where the face shows (the
// rows of the frame's top and bottom edges lie behind a line's room above and below its letters).
bool CoversFrame(const Rect& extent, const Rect& picture, const Sprite& sprite) {
    const SpriteSheet* sheet = sprite.sheet;
    const int w = sprite.width, h = sprite.height;
    if (!sheet || w <= 0 || h <= 0 || picture.width <= 0 || picture.height <= 0 || sprite.x < 0 ||
        sprite.y < 0 || sprite.x + w > sheet->atlasWidth || sprite.y + h > sheet->atlasHeight ||
        sheet->pixels.size() < static_cast<std::size_t>(sheet->atlasWidth) * sheet->atlasHeight)
        return false;
    auto pixel = [&](int x, int y) {
        return sheet->pixels[static_cast<std::size_t>(sprite.y + y) * sheet->atlasWidth + sprite.x + x];
    };
    const std::uint32_t face = pixel(w / 2, h / 2);
    const float kx = picture.width / static_cast<float>(w), ky = picture.height / static_cast<float>(h);
    // The picture's pixels the extent reaches into by more than the rounding of the screen.
    const int x0 = static_cast<int>(std::floor((extent.x - picture.x + kTolerance) / kx));
    const int x1 = static_cast<int>(std::ceil((extent.x + extent.width - picture.x - kTolerance) / kx));
    const int y0 = std::max(0, static_cast<int>(std::floor((extent.y - picture.y + kTolerance) / ky)));
    const int y1 =
        std::min(h, static_cast<int>(std::ceil((extent.y + extent.height - picture.y - kTolerance) / ky)));
    if (x0 < 0 || x1 > w) return true;
    for (int y = y0; y < y1; ++y) {
        bool faceShows = false;
        for (int x = 0; x < w && !faceShows; ++x)
            faceShows = pixel(x, y) == face;
        if (!faceShows) continue;
        for (int x = x0; x < x1; ++x)
            if (pixel(x, y) != face) return true;
    }
    return false;
}

}  // namespace

std::vector<LayoutFault> CheckLayout(const Scene& scene) {
    const Screen& screen = scene.Service<const Screen>();
    std::vector<LayoutFault> faults;
    if (!screen.textLayout || !screen.textLayout->Font()) return faults;
    const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Screen pixels to a CSS pixel: the browser shows the screen's height on the phone's 390.
    const float phone = static_cast<float>(screen.height) / kPhoneHeight;
    std::vector<Element> elements;
    std::vector<Cover> covers;
    scene.ForEachObject([&](SceneObject& o) {
        const auto* rect = o.GetComponent<UiRect>();
        if (!rect || !o.ActiveInHierarchy()) return;
        const Canvas* canvas = nullptr;
        for (const SceneObject* at = &o; at && !canvas; at = at->Parent().Get())
            canvas = at->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled) return;
        const Rect box = rect->ScreenRect();
        // An open panel that takes taps is meant to lie over what is behind it; a clear picture
        // shows nothing.
        const SceneObject* layer = LayerOf(o);
        const bool modal = rect->blocksPointer ||
                           (layer->GetComponent<UiRect>() && layer->GetComponent<UiRect>()->blocksPointer);
        if (const auto* image = o.GetComponent<UiImage>();
            image && image->enabled && image->color.a >= 0.05f && !modal)
            covers.push_back({&o, box, canvas->sortingOrder});
        // A panel's frame shows whole.
        if (IsPage(o.GetComponent<UiImage>()) && !Inside(box, whole))
            faults.push_back({PathOf(o), {}, "leaves the screen"});
        const auto* button = o.GetComponent<UiButton>();
        const auto* slider = o.GetComponent<UiSlider>();
        if ((button && button->enabled) || (slider && slider->enabled)) {
            elements.push_back({&o, box, false, layer, canvas->sortingOrder, {}});
            if (box.width < kSmallestTarget * phone - 0.01f || box.height < kSmallestTarget * phone - 0.01f)
                faults.push_back({PathOf(o), {}, "is smaller than 44 x 44 CSS pixels on a phone"});
        }
        const auto* text = o.GetComponent<UiText>();
        // A text faded out shows nothing.
        if (!text || !text->enabled || text->text.empty() || text->typedLetters == 0 || text->color.a < 0.05f)
            return;
        const LaidOutText laid = LayOutText(*text, box, screen);
        const Rect extent = Extent(laid.fit, laid.box, text->align);
        elements.push_back({&o, extent, true, layer, canvas->sortingOrder, laid.fit.text});
        if (!laid.fit.fits) faults.push_back({PathOf(o), laid.fit.text, "leaves its box"});
        if (const auto* image = o.GetComponent<UiImage>(); laid.fit.fits && image && image->enabled &&
                                                           image->sprite &&
                                                           CoversFrame(extent, box, *image->sprite))
            faults.push_back({PathOf(o), laid.fit.text, "covers its button's frame"});
        if (screen.language == TextLanguage::Plain && laid.fit.pixels < kSmallestText * phone - 0.01f)
            faults.push_back({PathOf(o), laid.fit.text, "is smaller than 12 CSS pixels on a phone"});
    });
    for (const Element& e : elements) {
        Rect page;
        if (!Inside(e.rect, whole) && !Rolls(*e.object))
            faults.push_back({PathOf(*e.object), e.text, "leaves the screen"});
        if (PageOf(*e.object, page,
                   kPageMargin * static_cast<float>(screen.height) / Canvas::kReferenceHeight) &&
            !Inside(e.rect, page))
            faults.push_back({PathOf(*e.object), e.text, "leaves its panel"});
        for (const Cover& c : covers)
            if (c.canvasOrder > e.canvasOrder && Overlap(e.rect, c.rect))
                faults.push_back({PathOf(*e.object), e.text, "is under " + PathOf(*c.object)});
        for (const Element& other : elements) {
            if (&other == &e || other.layer != e.layer || (!e.isText && other.isText)) continue;
            if (IsAncestor(other.object, e.object) || IsAncestor(e.object, other.object)) continue;
            // Two of a kind that cover each other are told once.
            if (e.isText == other.isText && &other < &e) continue;
            if (Overlap(e.rect, other.rect))
                faults.push_back({PathOf(*e.object), e.text, "covers " + PathOf(*other.object)});
        }
    }
    return faults;
}

}  // namespace vl
