#include "platform/draw/Ui.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

using nlohmann::json;

namespace {

float ScreenScale(const SceneObject& o) {
    return static_cast<float>(o.scene().engine().screen().height) / Canvas::kReferenceHeight;
}

Rect ParentRect(const SceneObject& o) {
    if (const SceneObject* parent = o.Parent().Get())
        if (const auto* r = parent->GetComponent<UiRect>()) return r->ScreenRect();
    const Screen& s = o.scene().engine().screen();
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
    const float w = size.x * k * std::fabs(scale.x), h = size.y * k * std::fabs(scale.y);
    const float ax = parent.x + anchor.x * parent.width + offset.x * k;
    const float ay = parent.y + anchor.y * parent.height + offset.y * k;
    return {ax - pivot.x * w, ay - pivot.y * h, w, h};
}

bool FieldCodec<EventBinding>::Read(const json& j, EventBinding& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
        return ctx.Fail("a binding is {\"target\": {\"ref\": id}, \"call\": \"Component.Operation\"}");
    const std::string call = j["call"].get<std::string>();
    const std::size_t dot = call.find('.');
    if (dot == std::string::npos) return ctx.Fail("\"call\" is \"Component.Operation\"");
    out.component = call.substr(0, dot);
    out.method = call.substr(dot + 1);
    if (j.contains("arg")) {
        if (!j["arg"].is_string()) return ctx.Fail("\"arg\" must be a string");
        out.argument = j["arg"].get<std::string>();
    }
    if (ctx.resources) {
        const ComponentType* type = ctx.resources->Registry().Find(out.component);
        if (!type) return ctx.Fail("unknown component type \"" + out.component + "\"");
        if (!type->FindMethod(out.method))
            return ctx.Fail(out.component + " has no operation \"" + out.method + "\"");
    }
    return FieldCodec<ObjectRef>::Read(j["target"], out.target, ctx);
}

void Fire(const std::vector<EventBinding>& bindings, Scene& scene, const std::string& argument) {
    const ComponentRegistry& registry = scene.engine().components();
    for (const EventBinding& b : bindings) {
        SceneObject* target = b.target.Get();
        const ComponentType* type = registry.Find(b.component);
        if (!target || !type) continue;
        const ComponentType::Handler* method = type->FindMethod(b.method);
        if (!method) continue;
        for (const auto& c : target->Components())
            if (type->IsInstance(*c)) {
                (*method)(*c, b.argument.empty() ? argument : b.argument);
                break;
            }
    }
}

bool UiImage::HitsAt(Vec2 p, const Rect& rect) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->sheet) return true;
    if (rect.width <= 0 || rect.height <= 0) return false;
    const int px =
        std::clamp(static_cast<int>((p.x - rect.x) / rect.width * sprite->width), 0, sprite->width - 1);
    const int py =
        std::clamp(static_cast<int>((p.y - rect.y) / rect.height * sprite->height), 0, sprite->height - 1);
    const SpriteSheet& sheet = *sprite->sheet;
    const std::size_t at = static_cast<std::size_t>(sprite->y + py) * sheet.atlasWidth + sprite->x + px;
    if (at >= sheet.pixels.size()) return false;
    return static_cast<float>(sheet.pixels[at] & 0xFF) / 255.0f >= alphaHitTestMinimumThreshold;
}

void UiButton::Click() {
    if (!interactable) return;
    pressedTime_ = 0.12f;
    // Copies: a handler may load a scene or change the button.
    auto bindings = onClick;
    auto handlers = listeners;
    Fire(bindings, scene());
    for (auto& h : handlers)
        h();
}

void UiButton::Update() {
    if (pressedTime_ > 0) pressedTime_ -= engine().time().deltaTime;
}

void UiSlider::SetValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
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
    float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0;
    slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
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
            if (down || !s->IsActiveAndEnabled())
                s->dragging = false;
            else
                SlideTo(*s, heldAt.x);
        }
    });
    if (!down) return;
    std::vector<Hit> hits;
    scene.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const auto* rect = o.GetComponent<UiRect>();
        const Canvas* canvas = rect ? CanvasOf(o) : nullptr;
        if (!canvas || !canvas->enabled || !rect->ScreenRect().Contains(*down)) return;
        Component* element = nullptr;
        if (auto* b = o.GetComponent<UiButton>(); b && b->enabled && b->interactable) {
            const auto* image = o.GetComponent<UiImage>();
            if (image && !image->HitsAt(*down, rect->ScreenRect())) return;
            element = b;
        } else if (auto* s = o.GetComponent<UiSlider>(); s && s->enabled && s->interactable)
            element = s;
        else if (rect->blocksPointer)
            element = const_cast<UiRect*>(rect);
        if (element) hits.push_back({element, canvas->sortingOrder, o.Serial()});
    });
    if (hits.empty()) return;
    auto top = std::max_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.canvasOrder < b.canvasOrder || (a.canvasOrder == b.canvasOrder && a.serial < b.serial);
    });
    input.TakePointerForUi();
    if (auto* b = dynamic_cast<UiButton*>(top->element)) {
        b->Click();
    } else if (auto* s = dynamic_cast<UiSlider*>(top->element)) {
        s->dragging = true;
        SlideTo(*s, down->x);
    }
}

void Canvas::Describe(ComponentType& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

void UiRect::Describe(ComponentType& type) {
    type.Field("anchor", &UiRect::anchor)
        .Field("offset", &UiRect::offset)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("blocksPointer", &UiRect::blocksPointer);
}

void UiText::Describe(ComponentType& type) {
    type.Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("color", &UiText::color)
        .Field("align", &UiText::align);
}

void UiImage::Describe(ComponentType& type) {
    type.Field("sprite", &UiImage::sprite).Field("color", &UiImage::color);
}

void UiButton::Describe(ComponentType& type) {
    type.Field("interactable", &UiButton::interactable)
        .Field("onClick", &UiButton::onClick)
        .Method("Click", &UiButton::Click);
}

void UiSlider::Describe(ComponentType& type) {
    type.Field("minValue", &UiSlider::minValue)
        .Field("maxValue", &UiSlider::maxValue)
        .Field("value", &UiSlider::value)
        .Field("interactable", &UiSlider::interactable)
        .Field("onValueChanged", &UiSlider::onValueChanged);
}

}  // namespace vl
