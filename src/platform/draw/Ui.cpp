/*
 * Places interface elements on the screen, finds which one a point reaches, and turns pointer and
 * key input into clicks, slider values and keyboard focus. Rectangles are worked out on demand
 * from the parent's, so hit tests, focus order and slider drags all rest on ScreenRect. Pointer
 * and keys end in the same two calls, Click and SetValue, which fire the data's bindings first and
 * the code's listeners after. FocusOrder asks the pointer's own hit test, so the keyboard reaches
 * only what a tap on a control's centre would. Focus itself is a flag on each control, with its
 * history in the caller's FocusTrail.
 */
#include "platform/draw/Ui.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/StableSort.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/NamedOperations.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

namespace {

// Only the height counts: a screen 1080 pixels high gives 1080 / 720 = 1.5, however wide it is.
float ScreenScale(const SceneObject& o) {
    return static_cast<float>(o.scene().Service<const Screen>().height) / Canvas::kReferenceHeight;
}

// Calls ScreenRect on the parent, which comes back here for its own parent. The climb ends at the
// first parent without a UiRect, and the element is then placed against the whole screen, even if
// a grandparent has one.
Rect ParentRect(const SceneObject& o) {
    if (const SceneObject* parent = o.Parent().Get())
        if (const auto* r = parent->GetComponent<UiRect>()) return r->ScreenRect();
    const Screen& s = o.scene().Service<const Screen>();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

const Canvas* CanvasOf(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->Parent().Get())
        if (const auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

Rect UiRect::ScreenRect() const {
    const float k = ScreenScale(object());
    const Rect parent = ParentRect(object());
    const Vec3 scale = object().LocalScale();
    // The absolute value keeps a mirrored element's size positive, which Contains needs. Only the
    // object's own scale enters here; a parent's scale changes the parent's rectangle, and so the
    // anchor point, but not this size.
    const float w = size.x * k * std::fabs(scale.x), h = size.y * k * std::fabs(scale.y);
    // On a 1920 × 1080 screen k is 1.5. Centre anchor and pivot, offset (0, 100) and size 200 × 40
    // give a point at (960, 690) and a rectangle of 300 × 60 from (810, 660).
    const float ax = parent.x + anchor.x * parent.width + offset.x * k;
    const float ay = parent.y + anchor.y * parent.height + offset.y * k;
    return {ax - pivot.x * w, ay - pivot.y * h, w, h};
}

// A binding's own argument wins; one left empty receives the event's, such as a slider's new
// value. The list is walked by reference, so a caller whose handlers may change it passes a copy.
void Fire(const std::vector<EventBinding>& bindings, Scene& scene, const std::string& argument) {
    const auto& operations = scene.Service<const NamedOperations>();
    for (const EventBinding& b : bindings)
        if (SceneObject* target = b.target.Get())
            operations.Call(*target, b.component, b.method, b.argument.empty() ? argument : b.argument);
}

bool UiImage::HitsAt(Vec2 p, const Rect& rect) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->sheet) return true;
    if (rect.width <= 0 || rect.height <= 0) return false;
    // The point is scaled to the sprite's pixels and clamped, because Contains takes in the far
    // edges: across a rectangle 200 wide, a sprite 50 wide has pixel 25 at 100, and the edge's 50
    // becomes 49.
    const int px =
        std::clamp(static_cast<int>((p.x - rect.x) / rect.width * sprite->width), 0, sprite->width - 1);
    const int py =
        std::clamp(static_cast<int>((p.y - rect.y) / rect.height * sprite->height), 0, sprite->height - 1);
    const SpriteSheet& sheet = *sprite->sheet;
    const std::size_t at = static_cast<std::size_t>(sprite->y + py) * sheet.atlasWidth + sprite->x + px;
    if (at >= sheet.pixels.size()) return false;
    // The low byte is compared as the opacity: a threshold of 0.5 lets 128 pass (0.502) and turns
    // 127 away (0.498).
    return static_cast<float>(sheet.pixels[at] & 0xFF) / 255.0f >= alphaHitTestMinimumThreshold;
}

void UiButton::Click() {
    if (!interactable) return;
    pressedTime_ = 0.12f;
    // Copies: a handler may load a scene or change the button.
    auto bindings = onClick;
    auto handlers = listeners;
    // From here on only the local copies are used, since a binding may have changed the button or
    // taken it away.
    Fire(bindings, scene());
    for (auto& h : handlers)
        h();
}

void UiButton::Update() {
    if (pressedTime_ > 0) pressedTime_ -= scene().Clock().deltaTime;
}

void UiSlider::SetValue(float v) {
    // The limits may stand either way round; clamp needs the smaller one first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // An unchanged value calls nobody, so dragging on past an end stays quiet and a handler that
    // writes the same value back starts no loop.
    if (v == value) return;
    value = v;
    auto bindings = onValueChanged;
    auto handlers = listeners;
    Fire(bindings, scene(), std::to_string(v));
    for (auto& h : handlers)
        h(v);
}

namespace {

// Interface elements under a point, topmost first: higher canvases, then later objects.
struct Hit {
    Component* element;
    int canvasOrder;
    std::uint64_t serial;
};

void SlideTo(UiSlider& slider, float x) {
    const auto* rect = slider.object().GetComponent<UiRect>();
    if (!rect) return;
    Rect r = rect->ScreenRect();
    // Only x matters. On a rectangle from 100 to 300, x = 150 gives t = 0.25, which is 2.5 on a
    // slider from 0 to 10. A rectangle without width gives minValue.
    float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0;
    slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

// The topmost button, slider or tap-taking rectangle at a screen point, or none.
Component* TopElementAt(const Scene& scene, Vec2 at) {
    std::vector<Hit> hits;
    scene.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const auto* rect = o.GetComponent<UiRect>();
        const Canvas* canvas = rect ? CanvasOf(o) : nullptr;
        if (!canvas || !canvas->enabled || !rect->ScreenRect().Contains(at)) return;
        Component* element = nullptr;
        // A button that cannot be pressed is no target, but the checks below still run, so its
        // rectangle can take the tap if it blocks the pointer.
        if (auto* b = o.GetComponent<UiButton>(); b && b->enabled && b->interactable) {
            const auto* image = o.GetComponent<UiImage>();
            // Leaving here lets the point through to whatever lies beneath, even when this
            // rectangle blocks the pointer.
            if (image && !image->HitsAt(at, rect->ScreenRect())) return;
            element = b;
        } else if (auto* s = o.GetComponent<UiSlider>(); s && s->enabled && s->interactable)
            element = s;
        else if (rect->blocksPointer)
            element = const_cast<UiRect*>(rect);
        if (element) hits.push_back({element, canvas->sortingOrder, o.Serial()});
    });
    if (hits.empty()) return nullptr;
    auto top = std::max_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.canvasOrder < b.canvasOrder || (a.canvasOrder == b.canvasOrder && a.serial < b.serial);
    });
    return top->element;
}

}  // namespace

void HandleInterfacePointer(Scene& scene, Input& input) {
    auto down = input.PointerDown();
    const bool held = input.MouseButton(0) || !input.Touches().empty();
    // Most frames have no pointer at all: nothing to look at.
    if (!down && !held) return;
    // A slider follows the pointer while it is held; a new press starts over.
    const Vec2 heldAt = !input.Touches().empty() ? input.Touches().front().position : input.MousePosition();
    scene.ForEachObject([&](SceneObject& o) {
        if (auto* s = o.GetComponent<UiSlider>(); s && s->dragging) {
            // The flag outlives the release, because frames without a pointer return early; the
            // next press clears it here before a new target is chosen.
            if (down || !s->IsActiveAndEnabled())
                s->dragging = false;
            else
                SlideTo(*s, heldAt.x);
        }
    });
    if (!down) return;
    Component* top = TopElementAt(scene, *down);
    if (!top) return;
    // Claimed before the casts, because a rectangle that merely blocks the pointer is neither
    // button nor slider and must still keep the press from the board.
    input.TakePointerForUi();
    if (auto* b = dynamic_cast<UiButton*>(top)) {
        b->Click();
    } else if (auto* s = dynamic_cast<UiSlider*>(top)) {
        s->dragging = true;
        SlideTo(*s, down->x);
    }
}

namespace {

// The control must be a button or a slider, as those in FocusOrder are: whatever is not a button
// is cast to a slider unchecked.
bool& FocusOf(Component& control) {
    if (auto* b = dynamic_cast<UiButton*>(&control)) return b->focused;
    return static_cast<UiSlider&>(control).focused;
}

// The nearest control in the arrow's direction, favouring those straight ahead.
const FocusStop* Neighbour(const std::vector<FocusStop>& all, const FocusStop& from, Vec2 direction) {
    const FocusStop* best = nullptr;
    float bestScore = 0;
    for (const FocusStop& f : all) {
        const Vec2 d = f.centre - from.centre;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (f.control == from.control || ahead <= 1) continue;
        const float aside = std::fabs(d.x * direction.y - d.y * direction.x);
        // Distance to the side counts double. Going right, a control 100 ahead and 40 aside scores
        // 180 and loses to one 150 straight ahead. Those at most one pixel ahead were passed over,
        // so neighbours level with the start do not count as lying that way.
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::vector<FocusStop> FocusOrder(const Scene& scene) {
    std::vector<FocusStop> all;
    scene.ForEachObject([&](SceneObject& o) {
        const auto* rect = o.GetComponent<UiRect>();
        if (!rect || !o.ActiveInHierarchy()) return;
        Component* control = nullptr;
        if (auto* b = o.GetComponent<UiButton>(); b && b->enabled && b->interactable)
            control = b;
        else if (auto* s = o.GetComponent<UiSlider>(); s && s->enabled && s->interactable)
            control = s;
        if (!control) return;
        const Rect r = rect->ScreenRect();
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // A control whose middle is covered, or falls on a see-through part of its image, gets no
        // stop. Each candidate costs another pass over the scene.
        if (TopElementAt(scene, centre) == control) all.push_back({control, centre});
    });
    // On a screen 720 high this is 18 pixels: centres at y 100 and 110 are ordered by x, those at
    // 100 and 130 by y.
    const float row = static_cast<float>(scene.Service<const Screen>().height) / 40;  // same row within this
    StableSort(all, [row](const FocusStop& a, const FocusStop& b) {
        if (std::fabs(a.centre.y - b.centre.y) > row) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return all;
}

std::optional<std::size_t> ArrowNeighbour(const std::vector<FocusStop>& stops, std::size_t from,
                                          Vec2 direction) {
    if (from >= stops.size()) return std::nullopt;
    const FocusStop* next = Neighbour(stops, stops[from], direction);
    if (!next) return std::nullopt;
    // The subtraction gives an index because Neighbour returns a pointer into this same vector.
    return static_cast<std::size_t>(next - stops.data());
}

void HandleInterfaceKeys(Scene& scene, Input& input, FocusTrail& trail) {
    static constexpr std::pair<Key, Vec2> kArrows[] = {
        {Key::Up, {0, -1}}, {Key::Down, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    const bool press = input.KeyDown(Key::Enter) || input.KeyDown(Key::Space);
    const bool tab = input.KeyDown(Key::Tab);
    const Vec2* arrow = nullptr;
    // When several arrows go down in one frame, the last in the table wins.
    for (const auto& [key, direction] : kArrows)
        if (input.KeyDown(key)) arrow = &direction;
    if (!press && !tab && !arrow) return;

    auto unfocusAll = [&scene] {
        scene.ForEachObject([](SceneObject& o) {
            // Flags are cleared across the scene and not just in the focus order, since a focused
            // control that was covered or disabled has dropped out of that list.
            if (auto* b = o.GetComponent<UiButton>()) b->focused = false;
            if (auto* s = o.GetComponent<UiSlider>()) s->focused = false;
        });
    };
    // On a board the arrows move the board's cursor, and leave the buttons for Tab.
    if (arrow && input.BoardTakesKeys()) {
        // With the focus gone, the next Enter taps at the board's cursor; a button still in focus
        // would take the press.
        unfocusAll();
        return;
    }
    const std::vector<FocusStop> all = FocusOrder(scene);
    const FocusStop* current = nullptr;
    for (const FocusStop& f : all)
        if (FocusOf(*f.control)) current = &f;
    auto* slider = current ? dynamic_cast<UiSlider*>(current->control) : nullptr;
    if (press) {
        if (auto* button = current ? dynamic_cast<UiButton*>(current->control) : nullptr)
            button->Click();
        else if (!current && input.BoardTakesKeys())
            input.TapAtCursor();
        // Nothing below may run after a click: the handler may have loaded a scene, and the stops
        // hold plain pointers to its controls.
        return;
    }
    // Left and right move a focused slider by a tenth of its range; up and down leave it.
    if (slider && arrow && arrow->y == 0) {
        slider->SetValue(slider->value + arrow->x * (slider->maxValue - slider->minValue) / 10);
        return;
    }
    auto reachable = [&all](const ObjectRef& r) {
        return std::find_if(all.begin(), all.end(),
                            [&r](const FocusStop& f) { return f.control->object().Ref() == r; });
    };
    // The first control is only the fallback. With no focus, the trail is searched from its latest
    // stop for one that was out of reach at the last key and is reachable now.
    const FocusStop* next = all.empty() ? nullptr : &all.front();
    if (!current)
        for (auto it = trail.recent.rbegin(); it != trail.recent.rend(); ++it)
            if (auto found = reachable(it->control); it->outOfReach && found != all.end()) {
                next = &*found;
                break;
            }
    // The marks are renewed only after the search above has read them; done earlier, a button just
    // uncovered would no longer count as having been out of reach.
    std::erase_if(trail.recent, [](const FocusTrail::Stop& s) { return !s.control; });
    for (FocusTrail::Stop& stop : trail.recent)
        stop.outOfReach = reachable(stop.control) == all.end();
    if (current && tab) next = current + 1 == all.data() + all.size() ? &all.front() : current + 1;
    // With nothing that way this sets next to null, replacing the fallback, and the focus stays
    // where it is.
    if (current && arrow) next = Neighbour(all, *current, *arrow);
    if (!next) return;
    unfocusAll();
    FocusOf(*next->control) = true;
    const ObjectRef now = next->control->object().Ref();
    // Removing the older entry first keeps each control in the trail once, at its latest place.
    std::erase_if(trail.recent, [&now](const FocusTrail::Stop& s) { return s.control == now; });
    trail.recent.push_back({now, false});
    if (trail.recent.size() > FocusTrail::kKept) trail.recent.erase(trail.recent.begin());
}

namespace {

// The first `letters` letters of UTF-8 text; a letter of several bytes is kept whole.
std::string FirstLetters(const std::string& text, std::size_t letters) {
    if (letters == std::string::npos) return text;
    std::size_t at = 0;
    // Each round takes one byte and then its continuation bytes (10xxxxxx): two letters of "été"
    // are three bytes, "ét". A combining accent counts as a letter of its own.
    for (std::size_t n = 0; n < letters && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

}  // namespace

std::string UiText::Translated(const Catalog* catalog) const {
    if (!catalog) return text;
    auto look = [catalog](const std::string& english) { return catalog->Shown(english); };
    // Setting text directly leaves an older phrase behind. Its English then differs, and the new
    // text is looked up whole.
    if ((phrase.verbatim || !phrase.parts.empty()) && English(phrase) == text)
        return ShownPhrase(phrase, look);
    return look(text);
}

// Translated first and cut second, as the catalog is asked for whole texts and typedLetters counts
// letters of the shown language.
std::string UiText::Drawn(const Catalog* catalog) const {
    return FirstLetters(Translated(catalog), typedLetters);
}

std::string UiText::Typed() const {
    return FirstLetters(text, typedLetters);
}

}  // namespace vl
