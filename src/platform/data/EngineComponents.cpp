// Drawing and sound know nothing of data loading: what scene data may say about their
// components is written here, with the registry.
#include "platform/data/EngineComponents.hpp"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/Resources.hpp"
#include "platform/draw/Animator.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {

using nlohmann::json;

// Declared ahead of the registrations because a specialisation must be seen before the first use
// that would instantiate it.
template <>
struct FieldCodec<EventBinding> {
    static bool Read(const json& j, EventBinding& out, LoadContext& ctx);
};

// Fills out while the checks go on, so after a failure it may hold part of a binding; only a true
// result makes it usable.
bool FieldCodec<EventBinding>::Read(const json& j, EventBinding& out, LoadContext& ctx) {
    // The contains tests come first because operator[] on a const json needs the key to exist.
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
        return ctx.Fail("a binding is {\"target\": {\"ref\": id}, \"call\": \"Component.Operation\"}");
    const std::string call = j["call"].get<std::string>();
    // The first dot splits the name: in "AudioSource.Play" it is at index 11, giving "AudioSource"
    // and "Play". A second dot would stay in the operation's name.
    const std::size_t dot = call.find('.');
    if (dot == std::string::npos) return ctx.Fail("\"call\" is \"Component.Operation\"");
    out.component = call.substr(0, dot);
    out.method = call.substr(dot + 1);
    // The argument is optional; without it out.argument keeps the value it came with.
    if (j.contains("arg")) {
        if (!j["arg"].is_string()) return ctx.Fail("\"arg\" must be a string");
        out.argument = j["arg"].get<std::string>();
    }
    // The names are checked against the registry, which is reached through the resources; a
    // context without resources accepts the binding with its names unchecked.
    if (ctx.resources) {
        const ComponentType* type = ctx.resources->Registry().Find(out.component);
        if (!type) return ctx.Fail("unknown component type \"" + out.component + "\"");
        if (!type->FindMethod(out.method))
            return ctx.Fail(out.component + " has no operation \"" + out.method + "\"");
    }
    // Read last, so a reference is deferred only for a binding whose names passed. The deferred
    // assignment writes to out.target by reference, so out must stay at its address until it has
    // run. A null target gives an empty reference.
    return FieldCodec<ObjectRef>::Read(j["target"], out.target, ctx);
}

namespace {

// The strings are the names used in data, separate from the C++ members: renaming a member leaves
// data files valid, changing a string does not.
void RegisterDrawing(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("enabled", &SpriteRenderer::enabled);
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("background", &Camera::background);
    registry.Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::points)
        .Field("offset", &PolygonCollider2D::offset);
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset);
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed);
}

void RegisterSound(ComponentRegistry& registry) {
    // Play and Stop are registered as operations so that a binding such as "AudioSource.Play"
    // passes the FindMethod check above.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void RegisterInterface(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<UiRect>("UiRect")
        .Field("anchor", &UiRect::anchor)
        .Field("offset", &UiRect::offset)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("blocksPointer", &UiRect::blocksPointer);
    registry.Register<UiText>("UiText")
        .Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("color", &UiText::color)
        .Field("align", &UiText::align);
    registry.Register<UiImage>("UiImage").Field("sprite", &UiImage::sprite).Field("color", &UiImage::color);
    registry.Register<UiButton>("UiButton")
        .Field("interactable", &UiButton::interactable)
        .Field("onClick", &UiButton::onClick)
        .Method("Click", &UiButton::Click);
    registry.Register<UiSlider>("UiSlider")
        .Field("minValue", &UiSlider::minValue)
        .Field("maxValue", &UiSlider::maxValue)
        .Field("value", &UiSlider::value)
        .Field("interactable", &UiSlider::interactable)
        .Field("onValueChanged", &UiSlider::onValueChanged);
}

}  // namespace

// Must have run on a registry before data that binds to these types is read through it, since a
// binding to an unregistered type is refused as unknown.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterDrawing(registry);
    RegisterSound(registry);
    RegisterInterface(registry);
}

}  // namespace vl
