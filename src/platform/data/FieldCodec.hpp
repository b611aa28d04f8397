#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/EnumWords.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

struct ObjectTemplate;
struct AudioClip;
struct AnimatorController;

// Reads one public field of a component from scene data. Specialised per field type below.
template <class T, class Enable = void>
struct FieldCodec;

// The JSON library stays inside the data-loading units: codecs of field templates reach
// the value through these.
bool IsNullValue(const nlohmann::json& j);
// The number of elements of a list, failing with "expected a list" for anything else.
bool ReadListSize(const nlohmann::json& j, std::size_t& size, LoadContext& ctx);
const nlohmann::json& ListElement(const nlohmann::json& j, std::size_t i);
bool ReadWord(const nlohmann::json& j, std::string& word, LoadContext& ctx);
// The member `key` of an object; null when j is not an object or has no such member.
const nlohmann::json* FindMember(const nlohmann::json& j, std::string_view key);
// Every member of an object in turn, failing with "expected an object" for anything else.
bool ReadMembers(const nlohmann::json& j, LoadContext& ctx,
                 const std::function<bool(const std::string& key, const nlohmann::json& value)>& each);

// Puts the place of the fault just reported in front of it: "place: why", and "place.inner: why" or
// "place[2]: why" when the fault already names a place below this one. Always false.
bool FailWithin(LoadContext& ctx, std::string_view place);
// A fault of the place itself: "place: why".
bool FailAt(LoadContext& ctx, std::string_view place, std::string why);

// "#rrggbb" or "#rrggbbaa" as 0xRRGGBBAA.
bool HexRgba(std::string_view text, std::uint32_t& rgba);

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::int32_t> {
    static bool Read(const nlohmann::json& j, std::int32_t& out, LoadContext& ctx);
};

template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};

bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
};

// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Material> {
    static bool Read(const nlohmann::json& j, Material& out, LoadContext& ctx);
};

// A reference to another object of the same scene or template: {"ref": "localId"}.
bool ReadRefId(const nlohmann::json& j, std::string& id, LoadContext& ctx);

template <>
struct FieldCodec<ObjectRef> {
    static bool Read(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if (IsNullValue(j)) {
            out = {};
            return true;
        }
        std::string id;
        if (!ReadRefId(j, id, ctx)) return false;
        if (!ctx.validateOnly)
            ctx.defer(id, {[](void* field, ObjectRef r) { *static_cast<Ref<T>*>(field) = ComponentOf<T>(r); },
                           &out});
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        std::size_t size = 0;
        if (!ReadListSize(j, size, ctx)) return false;
        out.clear();
        out.resize(size);  // sized first: deferred references point into the elements
        for (std::size_t i = 0; i < size; ++i)
            if (!FieldCodec<T>::Read(ListElement(j, i), out[i], ctx))
                // Appended rather than added: g++ 12 wrongly warns of overlapping copies for the sum.
                return FailWithin(ctx, std::string("[").append(std::to_string(i)).append("]"));
        return true;
    }
};

// An object of named entries: {"Idle": {...}, "Walk": {...}}.
template <class T, class Less>
struct FieldCodec<std::map<std::string, T, Less>> {
    static bool Read(const nlohmann::json& j, std::map<std::string, T, Less>& out, LoadContext& ctx) {
        out.clear();
        return ReadMembers(j, ctx, [&](const std::string& key, const nlohmann::json& value) {
            return FieldCodec<T>::Read(value, out[key], ctx) || FailWithin(ctx, key);
        });
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && !std::is_same_v<E, Material>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        std::string word;
        if (!ReadWord(j, word, ctx)) return false;
        for (const auto& [value, name] : EnumWords<E>::kWords)
            if (word == name) {
                out = value;
                return true;
            }
        return ctx.Fail("unknown word \"" + word + "\"");
    }
};

// Reads the member `key` of j, when there is one, through its codec (without it `out` keeps its
// value). A fault of the value itself is told as `expected`, when given, rather than the codec's words.
template <class T>
bool ReadMember(const nlohmann::json& j, std::string_view key, T& out, LoadContext& ctx,
                std::string_view expected = {}) {
    const nlohmann::json* member = FindMember(j, key);
    if (!member || FieldCodec<T>::Read(*member, out, ctx)) return true;
    if (!ctx.placed && !expected.empty()) ctx.Fail(std::string(expected));
    return FailWithin(ctx, key);
}

// Resources by path. Sprites are "Sheet/Path:index" or "Sheet/Path:spriteName".
template <>
struct FieldCodec<const Sprite*> {
    static bool Read(const nlohmann::json& j, const Sprite*& out, LoadContext& ctx);
};
template <>
struct FieldCodec<const SpriteSheet*> {
    static bool Read(const nlohmann::json& j, const SpriteSheet*& out, LoadContext& ctx);
};
template <>
struct FieldCodec<const ObjectTemplate*> {
    static bool Read(const nlohmann::json& j, const ObjectTemplate*& out, LoadContext& ctx);
};
template <>
struct FieldCodec<const AudioClip*> {
    static bool Read(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx);
};
template <>
struct FieldCodec<const AnimatorController*> {
    static bool Read(const nlohmann::json& j, const AnimatorController*& out, LoadContext& ctx);
};

}  // namespace vl
