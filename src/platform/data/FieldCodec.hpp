#pragma once
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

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

// Enumerations list their words once: template <> struct EnumWords<Personality> { static constexpr ... };
template <class E>
struct EnumWords;

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<std::int32_t> {
    static bool Read(const nlohmann::json& j, std::int32_t& out, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
        // Read as signed, a value past the signed range would wrap around into range.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > INT32_MAX)
            return ctx.Fail("number out of range");
        auto v = j.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return ctx.Fail("number out of range");
        out = static_cast<std::int32_t>(v);
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Fail("expected a number");
        out = j.get<float>();
        if (!std::isfinite(out)) return ctx.Fail("number out of range");
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a string");
        out = j.get<std::string>();
        return true;
    }
};

bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
        float v[2] = {0, 0};
        if (!ReadFloats(j, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
        float v[3] = {0, 0, 0};
        if (!ReadFloats(j, v, 2, 3, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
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
    static bool Read(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        std::string id;
        if (!ReadRefId(j, id, ctx)) return false;
        if (!ctx.validateOnly) ctx.defer(id, [&out](ObjectRef r) { out = r; });
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        std::string id;
        if (!ReadRefId(j, id, ctx)) return false;
        if (!ctx.validateOnly) ctx.defer(id, [&out](ObjectRef r) { out = ComponentOf<T>(r); });
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected a list");
        out.clear();
        out.resize(j.size());  // sized first: deferred references point into the elements
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx))
                // Appended rather than added: g++ 12 wrongly warns of overlapping copies for the sum.
                return ctx.Fail(std::string("[").append(std::to_string(i)).append("]: ").append(ctx.error));
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && !std::is_same_v<E, Material>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a word");
        const std::string word = j.get<std::string>();
        for (const auto& [value, name] : EnumWords<E>::kWords)
            if (word == name) {
                out = value;
                return true;
            }
        return ctx.Fail("unknown word \"" + word + "\"");
    }
};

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
