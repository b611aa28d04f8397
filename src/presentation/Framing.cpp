/*
 * Measures what pieces really cover on screen, reports those cut off or hidden by buttons, and
 * searches for camera positions that avoid this. Sprites are turned into screen rectangles trimmed
 * to their opaque pixels; CheckFraming tests these directly against the view and the buttons. For
 * the search, PieceBox converts them to world units, so one measurement serves every camera
 * position tried. ViewFaults projects the boxes for a candidate view and counts its faults,
 * RestingView tries positions at one size, and ViewShowing repeats that at growing sizes.
 */
#include "presentation/Framing.hpp"

#include <algorithm>
#include <cmath>

#include "events/Dialogue.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "turns/ArrowScript.hpp"

namespace vl {

namespace {

// Slack in screen pixels, so rounding at an edge is no fault: a figure ending at 101 does not
// overlap a button starting at 100, and may stick out of the view by 1.
constexpr float kTolerance = 1;
constexpr const char* kPieceTags[] = {"PlayerUnit", "EnemyUnit", "NeutralUnit", "Queen"};

// A picture's transparent margins show nothing: the drawn rectangle shrinks to its opaque pixels.
void TrimToOpaque(DrawItem& item, const Sprite& sprite) {
    const SpriteSheet* sheet = sprite.sheet;
    if (!sheet || sprite.width <= 0 || sprite.height <= 0) return;
    // Starts inside out, so the first opaque pixel sets all four bounds; x1 still at -1 afterwards
    // means none was found.
    int x0 = sprite.width, y0 = sprite.height, x1 = -1, y1 = -1;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            // Index into the whole sheet, whose rows are atlasWidth long; the low byte of a pixel
            // is what decides whether it shows. The size test skips positions beyond the pixels
            // held.
            const std::size_t at = static_cast<std::size_t>(sprite.y + y) * sheet->atlasWidth + sprite.x + x;
            if (at < sheet->pixels.size() && (sheet->pixels[at] & 0xFF) != 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    // A picture with no opaque pixel keeps its full rectangle.
    if (x1 < 0) return;
    const float kx = item.dest.width / static_cast<float>(sprite.width);
    const float ky = item.dest.height / static_cast<float>(sprite.height);
    // A flipped picture has its margins swapped. With width 10 and opaque columns 2 to 6, the left
    // margin is 2 unflipped and 10 - 1 - 6 = 3 flipped.
    const float left = static_cast<float>(item.flipX ? sprite.width - 1 - x1 : x0);
    item.dest = {item.dest.x + left * kx, item.dest.y + static_cast<float>(y0) * ky,
                 static_cast<float>(x1 - x0 + 1) * kx, static_cast<float>(y1 - y0 + 1) * ky};
}

// The screen rectangle every sprite on show of the object and its children covers; false if none.
bool ShownBounds(const SceneObject& o, const Camera& camera, Rect& out) {
    DrawList list;
    // AddWorldSprite may add no item, so the list's length is compared before and after; without
    // that, the previous sprite's rectangle would be trimmed a second time with the wrong picture.
    for (const SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>())
        if (r->enabled && r->sprite && r->object().ActiveInHierarchy() && r->color.a > 0)
            if (const std::size_t before = list.items.size();
                (AddWorldSprite(list, *r->sprite, r->object().WorldMatrix(), camera, r->color, false),
                 list.items.size() > before))
                TrimToOpaque(list.items.back(), *r->sprite);
    if (list.items.empty()) return false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawItem& item : list.items) {
        x0 = std::min(x0, item.dest.x);
        y0 = std::min(y0, item.dest.y);
        x1 = std::max(x1, item.dest.x + item.dest.width);
        y1 = std::max(y1, item.dest.y + item.dest.height);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kTolerance < b.x + b.width && b.x + kTolerance < a.x + a.width &&
           a.y + kTolerance < b.y + b.height && b.y + kTolerance < a.y + a.height;
}

bool Inside(const Rect& r, float w, float h) {
    return r.x >= -kTolerance && r.y >= -kTolerance && r.x + r.width <= w + kTolerance &&
           r.y + r.height <= h + kTolerance;
}

bool IsPiece(const SceneObject& o) {
    for (const char* tag : kPieceTags)
        if (o.Tag() == tag) return true;
    return false;
}

std::string NameOf(const SceneObject& o) {
    // World (3, 0.5) gives cell (2,4); rounding absorbs small float errors and slight shifts off
    // the cell's centre.
    const Vec2 p = o.Position().xy();
    // Board from world: bx = x - 2y, by = x + 2y.
    const int bx = static_cast<int>(std::lround(p.x - 2 * p.y)),
              by = static_cast<int>(std::lround(p.x + 2 * p.y));
    return o.Tag() + " " + o.Name() + " (" + std::to_string(bx) + "," + std::to_string(by) + ")";
}

}  // namespace

std::vector<Rect> ButtonsOnShow(const Scene& scene, std::vector<std::string>* names) {
    std::vector<Rect> out;
    for (const UiButton* b : scene.FindObjectsOfType<UiButton>())
        if (b->enabled && b->object().ActiveInHierarchy())
            if (const auto* r = b->object().GetComponent<UiRect>()) {
                // Rectangle and name are added together, so the same index fits both lists;
                // CheckFraming relies on this to name the covering button.
                out.push_back(r->ScreenRect());
                if (names) names->push_back(b->object().Name());
            }
    return out;
}

// Gives a list of none or one, so callers can loop over it or pass it on as covered areas without
// a separate test.
std::vector<Rect> DialogueBoxRect(const Scene& scene) {
    if (const DialogueManager* d = scene.FindObjectOfType<DialogueManager>(true))
        if (const SceneObject* box = d->object().FindChild("Box").Get())
            if (const auto* rect = box->GetComponent<UiRect>()) return {rect->ScreenRect()};
    return {};
}

const DialogueTrap* OpenDialogue(const Scene& scene) {
    for (const DialogueTrap* trap : scene.FindObjectsOfType<DialogueTrap>(true))
        if (trap->BoxOpen()) return trap;
    return nullptr;
}

std::vector<FramingFault> CheckFraming(const Scene& scene) {
    std::vector<FramingFault> faults;
    const Camera* camera = Camera::Main(scene);
    if (!camera) return faults;
    const Screen& screen = scene.Service<const Screen>();
    std::vector<std::string> names;
    std::vector<Rect> buttons = ButtonsOnShow(scene, &names);
    // One piece can yield several faults: one for leaving the view and one for each button over
    // it. A piece that shows nothing yields none.
    auto look = [&](const SceneObject& o, const std::string& name) {
        Rect shown;
        if (!ShownBounds(o, *camera, shown)) return;
        if (!Inside(shown, static_cast<float>(screen.width), static_cast<float>(screen.height)))
            faults.push_back({name, "leaves the view"});
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (Overlap(shown, buttons[i])) faults.push_back({name, "is under " + names[i]});
    };
    // While a dialogue shows, the camera is drawn in on what is said: the speaker and the pieces
    // the line is about show above the box; the rest of the board may lie outside the view.
    if (const DialogueTrap* dialogue = OpenDialogue(scene)) {
        // From here on the box counts as one more button; its name is added too, to keep the lists
        // in step.
        for (const Rect& box : DialogueBoxRect(scene)) {
            buttons.push_back(box);
            names.push_back("the dialogue box");
        }
        for (const ObjectRef& piece : dialogue->PiecesShown())
            if (const SceneObject* o = piece.Get(); o && o->ActiveInHierarchy()) look(*o, NameOf(*o));
        return faults;
    }
    scene.ForEachObject([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && IsPiece(o)) look(o, NameOf(o));
    });
    for (const ArrowScript* arrow : scene.FindObjectsOfType<ArrowScript>())
        if (arrow->object().ActiveInHierarchy()) look(arrow->object(), "the turn arrow");
    return faults;
}

bool PieceBox(const SceneObject& o, const Camera& camera, WorldBox& box) {
    Rect shown;
    if (!ShownBounds(o, camera, shown)) return false;
    // Screen y grows downwards and world y upwards, so the rectangle's bottom becomes y0. With
    // 0.01 units per pixel and the screen's corner at (-5, 3), a rectangle at (100, 50) sized 40
    // by 60 becomes x -4 to -3.6, y 1.9 to 2.5.
    const float k = camera.UnitsPerPixel();
    const Vec2 origin = camera.ScreenToWorld({0, 0});
    box = {origin.x + shown.x * k, origin.y - (shown.y + shown.height) * k,
           origin.x + (shown.x + shown.width) * k, origin.y - shown.y * k};
    if (o.Tag() == "PlayerUnit") {
        // The arrow floats 0.6 to 0.8 above a unit's feet; room for it and its own height.
        float arrowHeight = 0.5f;
        // Inactive arrows count too, so the room is reserved before the arrow shows. With no
        // usable arrow sprite the height stays 0.5.
        for (const ArrowScript* arrow : o.scene().FindObjectsOfType<ArrowScript>(true))
            if (const auto* r = arrow->object().GetComponentInChildren<SpriteRenderer>(true);
                r && r->sprite && r->sprite->pixelsPerUnit > 0)
                arrowHeight = static_cast<float>(r->sprite->height) / r->sprite->pixelsPerUnit;
        // Feet at y = 1 and an arrow 0.5 high need the box to reach 2.3; a box already taller is
        // left alone.
        box.y1 = std::max(box.y1, o.Position().y + 0.8f + arrowHeight);
    }
    return true;
}

std::vector<WorldBox> PieceBoxes(const Scene& scene, const Camera& camera) {
    std::vector<WorldBox> boxes;
    scene.ForEachObject([&](SceneObject& o) {
        WorldBox box;
        if (o.ActiveInHierarchy() && IsPiece(o) && PieceBox(o, camera, box)) boxes.push_back(box);
    });
    return boxes;
}

namespace {

// How many of the boxes a view cuts or lets a button cover.
int ViewFaults(const std::vector<WorldBox>& boxes, const std::vector<Rect>& buttons, Vec2 at, float size,
               Vec2 screen) {
    // The size is half the view's height: at 2.5 on a screen 600 high, one unit is 120 pixels.
    const float perUnit = screen.y / (2 * size);
    int n = 0;
    for (const WorldBox& b : boxes) {
        // The reverse of PieceBox's conversion, for a camera at `at`. On 800 by 600 at 120 pixels
        // a unit, centred on (0, 0), a box from (1, 0.5) to (2, 1.5) lands at (520, 120), 120
        // square.
        const Rect r{(b.x0 - at.x) * perUnit + screen.x / 2, screen.y / 2 - (b.y1 - at.y) * perUnit,
                     (b.x1 - b.x0) * perUnit, (b.y1 - b.y0) * perUnit};
        // These are faults, not boxes: a box that is cut and lies under two buttons adds 3.
        if (!Inside(r, screen.x, screen.y)) ++n;
        for (const Rect& button : buttons)
            if (Overlap(r, button)) ++n;
    }
    return n;
}

}  // namespace

CameraView ViewShowing(const std::vector<WorldBox>& boxes, const std::vector<Rect>& covered, Vec2 preferred,
                       float size, Vec2 screen) {
    CameraView best{preferred, size};
    if (size <= 0 || screen.y <= 0) return best;
    int bestFaults = -1;
    // A tenth of a unit at a time, up to the whole board's view.
    constexpr float kWidest = 2.5f;
    // The last step is clamped, so 2.45 is followed by 2.5 and not 2.55. A size already above 2.5
    // is tried once, as it is.
    for (float s = size;; s = std::min(s + 0.1f, kWidest)) {
        const Vec2 at = RestingView(boxes, covered, preferred, s, screen);
        const int n = ViewFaults(boxes, covered, at, s, screen);
        // Strictly fewer, so among equally good sizes the smallest, tried first, is kept.
        if (bestFaults < 0 || n < bestFaults) {
            best = {at, s};
            bestFaults = n;
        }
        if (n == 0 || s >= kWidest) break;
    }
    return best;
}

Vec2 RestingView(const std::vector<WorldBox>& boxes, const std::vector<Rect>& buttons, Vec2 preferred,
                 float size, Vec2 screen) {
    if (size <= 0 || screen.y <= 0) return preferred;
    auto faults = [&](Vec2 at) { return ViewFaults(boxes, buttons, at, size, screen); };
    Vec2 best = preferred;
    // The preferred spot is the one to beat, at distance 0, so it stays unless another has fewer
    // faults.
    int bestFaults = faults(preferred);
    float bestDistance = 0;
    // A twentieth of a unit at a time, up to two units across and one and a half up or down.
    for (int i = -40; i <= 40; ++i)
        for (int j = -30; j <= 30; ++j) {
            const Vec2 at{preferred.x + static_cast<float>(i) * 0.05f,
                          preferred.y + static_cast<float>(j) * 0.05f};
            const float distance =
                (at.x - preferred.x) * (at.x - preferred.x) + (at.y - preferred.y) * (at.y - preferred.y);
            const int n = faults(at);
            // Faults come first and distance only breaks ties: a clear view one unit away beats a
            // nearer one with a fault. The search runs through the whole grid, since a nearer
            // clear spot may come later. Squared distances order the same way as true ones.
            if (n < bestFaults || (n == bestFaults && distance < bestDistance)) {
                best = at;
                bestFaults = n;
                bestDistance = distance;
            }
        }
    return best;
}

}  // namespace vl
