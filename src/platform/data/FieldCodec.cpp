/*
 * Reads single JSON values into typed fields, and gives the templates in the header their access
 * to the JSON library. A Read returns true once the field is set or its setting is deferred;
 * otherwise it stores a reason in the LoadContext and returns false. While the callers unwind,
 * FailWithin adds the places from the innermost outwards. References to objects are handed to
 * ctx.defer to be filled in later, and resource paths are looked up through ctx.resources.
 */
#include "platform/data/FieldCodec.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/data/Resources.hpp"
#include "platform/draw/Animator.hpp"

namespace vl {

using nlohmann::json;

bool IsNullValue(const json& j) {
    return j.is_null();
}

bool ReadListSize(const json& j, std::size_t& size, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    size = j.size();
    return true;
}

// The index must be below the size from ReadListSize, as the library does not check it here. The
// result refers into j and lives no longer than it.
const json& ListElement(const json& j, std::size_t i) {
    return j[i];
}

bool ReadWord(const json& j, std::string& word, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a word");
    word = j.get<std::string>();
    return true;
}

// A member whose value is null is still found: only a missing one gives a null pointer. The
// pointer leads into j.
const json* FindMember(const json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Stops at the first member that `each` refuses, and leaves it to `each` to have reported why.
bool ReadMembers(const json& j, LoadContext& ctx,
                 const std::function<bool(const std::string& key, const json& value)>& each) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!each(it.key(), it.value())) return false;
    return true;
}

// Called once per level, from the inside out. "expected a number" placed at "time", then "[2]",
// then "keys" grows to "time: expected a number", "[2].time: expected a number" and "keys[2].time:
// expected a number". The first place takes a colon, an index follows its list directly, and other
// names are joined with a dot.
bool FailWithin(LoadContext& ctx, std::string_view place) {
    std::string error(place);
    if (!ctx.placed)
        error.append(": ");
    else if (!ctx.error.starts_with('['))
        error.append(".");
    ctx.error = error.append(ctx.error);
    ctx.placed = true;
    return false;
}

bool FailAt(LoadContext& ctx, std::string_view place, std::string why) {
    ctx.Fail(std::move(why));
    return FailWithin(ctx, place);
}

bool HexRgba(std::string_view text, std::uint32_t& rgba) {
    // The length is tested first, so text[0] is not read from empty text. At most eight digits
    // follow, which just fill 32 bits.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint32_t v = 0;
    for (char c : text.substr(1)) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    // Six digits leave out the alpha, so they move up one byte and get a full one: "#ff8000"
    // becomes 0xFF8000FF. On failure rgba is left untouched.
    rgba = text.size() == 7 ? (v << 8) | 0xFF : v;
    return true;
}

bool FieldCodec<bool>::Read(const json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
}

bool FieldCodec<std::int32_t>::Read(const json& j, std::int32_t& out, LoadContext& ctx) {
    // A number written with a fraction, such as 2.0, is refused too, since the library holds it as
    // floating point.
    if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
    // Read as signed, a value past the signed range would wrap around into range.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > INT32_MAX) return ctx.Fail("number out of range");
    auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return ctx.Fail("number out of range");
    out = static_cast<std::int32_t>(v);
    return true;
}

bool FieldCodec<float>::Read(const json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    const float v = j.get<float>();
    // A number that JSON can hold may be too large for a float: 1e39 turns infinite and is refused
    // here.
    if (!std::isfinite(v)) return ctx.Fail("number out of range");
    out = v;
    return true;
}

bool FieldCodec<std::string>::Read(const json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vec2>::Read(const json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const json& j, Vec3& out, LoadContext& ctx) {
    // The third number may be left out and is then 0: [3, 4] gives (3, 4, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Null clears the field at once. An id is passed on with the address of the field, so `out` must
// not move until the deferred write has run.
bool FieldCodec<ObjectRef>::Read(const json& j, ObjectRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    std::string id;
    if (!ReadRefId(j, id, ctx)) return false;
    if (!ctx.validateOnly)
        ctx.defer(id, {[](void* field, ObjectRef r) { *static_cast<ObjectRef*>(field) = r; }, &out});
    return true;
}

// `out` needs room for maxCount numbers. Elements beyond the end of the list keep what the caller
// put there, which is how callers set defaults. A failure may leave some numbers already written,
// so the codecs here read into a local array and copy it only on success.
bool ReadFloats(const json& j, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return ctx.Fail("expected a list of " + std::to_string(minCount) +
                        (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers");
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return ctx.Fail("number out of range");
    }
    return true;
}

bool FieldCodec<Color>::Read(const json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::uint32_t rgba = 0;
        if (!HexRgba(j.get_ref<const std::string&>(), rgba))
            return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Takes one byte out of 0xRRGGBBAA and scales it to 0 to 1: for 0xFF8000FF, shift 16 gives
        // 0x80, that is 128 / 255, about 0.5.
        auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
        out = {channel(24), channel(16), channel(8), channel(0)};
        return true;
    }
    // Alpha starts at 1, so a list of three numbers is opaque.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Material>::Read(const json& j, Material& out, LoadContext& ctx) {
    // Comparing a value that is not a string with a word is simply false, so numbers and null end
    // in the failure below.
    if (j == "default")
        out = Material::Default;
    else if (j == "white")
        out = Material::White;
    else
        return ctx.Fail("expected \"default\" or \"white\"");
    return true;
}

bool ReadRefId(const json& j, std::string& id, LoadContext& ctx) {
    // The order matters: j["ref"] may be used on a constant value only once j is known to be an
    // object that has that member.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
        return ctx.Fail("expected {\"ref\": \"id\"} or null");
    id = j["ref"].get<std::string>();
    // Only a validating read looks the id up, and only when hasId is set. Otherwise the id goes on
    // to the caller unchecked.
    if (ctx.validateOnly && ctx.hasId && !ctx.hasId(id))
        return ctx.Fail("no object has the id \"" + id + "\"");
    return true;
}

namespace {
// The steps shared by the resource codecs below, which differ only in the lookup they pass as
// `load`. Null clears the pointer and needs no resources. A failed lookup leaves `out` null and
// reports the reason that `load` wrote.
template <class T, class Load>
bool ReadResource(const json& j, const T*& out, LoadContext& ctx, Load&& load) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a resource path");
    if (!ctx.resources) return ctx.Fail("resources are not available here");
    std::string why;
    out = load(j.get<std::string>(), &why);
    if (!out) return ctx.Fail(why);
    return true;
}
}  // namespace

// The lambda uses ctx.resources without a test of its own, because ReadResource calls it only
// after finding the pointer set.
bool FieldCodec<const Sprite*>::Read(const json& j, const Sprite*& out, LoadContext& ctx) {
    return ReadResource(j, out, ctx, [&](const std::string& p, std::string* why) {
        return ctx.resources->SpriteByPath(p, why);
    });
}
bool FieldCodec<const SpriteSheet*>::Read(const json& j, const SpriteSheet*& out, LoadContext& ctx) {
    return ReadResource(j, out, ctx,
                        [&](const std::string& p, std::string* why) { return ctx.resources->Sheet(p, why); });
}
bool FieldCodec<const ObjectTemplate*>::Read(const json& j, const ObjectTemplate*& out, LoadContext& ctx) {
    return ReadResource(
        j, out, ctx, [&](const std::string& p, std::string* why) { return ctx.resources->Template(p, why); });
}
bool FieldCodec<const AudioClip*>::Read(const json& j, const AudioClip*& out, LoadContext& ctx) {
    return ReadResource(j, out, ctx,
                        [&](const std::string& p, std::string* why) { return ctx.resources->Clip(p, why); });
}
// The field receives a pointer and not a copy, so the controller has to stay alive for as long as
// the field is used.
bool FieldCodec<const AnimatorController*>::Read(const json& j, const AnimatorController*& out,
                                                 LoadContext& ctx) {
    return ReadResource(j, out, ctx, [&](const std::string& p, std::string* why) {
        return ctx.resources->Animation(p, why);
    });
}

}  // namespace vl
