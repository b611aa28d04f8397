/*
 * Turns the JSON of an animation into an AnimatorController, or into one message that says where
 * the data is wrong. ReadAnimatorController reads the top-level members with ReadMember, which
 * goes down through the list and map codecs to the specialisations here: states hold tracks,
 * tracks hold keys, transitions hold conditions. They share one LoadContext: the level that finds
 * a fault stores the reason and returns false, and each level above puts its own place in front.
 * State names are compared only after everything is read, since a transition may name any state.
 */
#include "platform/data/AnimationData.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/StableSort.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/Resources.hpp"

namespace vl {

using nlohmann::json;
using Controller = AnimatorController;

namespace {

constexpr std::array<std::string_view, 7> kProperties = {"position", "scale",  "rotation", "alpha",
                                                         "color",    "active", "sprite"};
constexpr std::array<std::string_view, 7> kTests = {"true", "false", "trigger", "=", "!=", ">", "<"};

bool OneOf(const auto& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// [time, value]: a value is a number, true or false (1 or 0), or a list of numbers.
template <>
struct FieldCodec<Controller::Key> {
    // A lone number or truth value is stored as a list of one, so [0.5, true] gives time 0.5 and
    // value {1}, while [0.5, [1, 2]] keeps both numbers.
    static bool Read(const json& j, Controller::Key& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) return ctx.Fail("a key is [time, value]");
        if (!FieldCodec<float>::Read(j[0], out.time, ctx)) return FailWithin(ctx, "time");
        const json& v = j[1];
        if (v.is_boolean()) {
            out.value = {v.get<bool>() ? 1.0f : 0.0f};
            return true;
        }
        if (v.is_array())
            return FieldCodec<std::vector<float>>::Read(v, out.value, ctx) || FailWithin(ctx, "value");
        // Tested before the float codec runs, so that the message names every accepted form and
        // not just a number.
        if (!v.is_number()) return ctx.Fail("values must be numbers, true or false, or lists of numbers");
        // The codec writes into an existing element, so the list must have its one slot first.
        out.value.assign(1, 0.0f);
        return FieldCodec<float>::Read(v, out.value[0], ctx) || FailWithin(ctx, "value");
    }
};

// A sprite track names its sheet; with resources, the sheet's pictures become its frames.
template <>
struct FieldCodec<Controller::Track> {
    static bool Read(const json& j, Controller::Track& out, LoadContext& ctx) {
        // FindMember also gives null when j is not an object, so this refuses such values too.
        if (!FindMember(j, "property") || !FindMember(j, "keys"))
            return ctx.Fail("a track needs a property and keys");
        if (!ReadMember(j, "property", out.property, ctx)) return false;
        if (!OneOf(kProperties, out.property))
            return FailAt(ctx, "property", "unknown property \"" + out.property + "\"");
        if (!ReadMember(j, "target", out.target, ctx, "expected a child path") ||
            !ReadMember(j, "keys", out.keys, ctx))
            return false;
        // Keys may stand in any order in the file. Those with equal times keep their file order:
        // times 1, 0, 1 become 0, then the first 1, then the second.
        StableSort(out.keys,
                   [](const Controller::Key& a, const Controller::Key& b) { return a.time < b.time; });
        if (out.property != "sprite") return true;
        std::string sheetPath;
        // ReadMember takes a missing member as success, so a required one has to be looked for
        // separately.
        if (!FindMember(j, "sheet")) return ctx.Fail("a sprite track needs a \"sheet\"");
        if (!ReadMember(j, "sheet", sheetPath, ctx, "expected a resource path")) return false;
        if (!ctx.resources) return true;
        std::string why;
        const SpriteSheet* sheet = ctx.resources->Sheet(sheetPath, &why);
        if (!sheet) return FailAt(ctx, "sheet", why);
        // The frames point into the sheet's own list, in its order, so the sheet must outlive the
        // controller.
        for (const Sprite& sprite : sheet->sprites)
            out.frames.push_back(&sprite);
        return true;
    }
};

template <>
struct FieldCodec<Controller::State> {
    static bool Read(const json& j, Controller::State& out, LoadContext& ctx) {
        // Without this test a number or a list would pass as a state with no members, because
        // ReadMember skips what it cannot find.
        if (!j.is_object()) return ctx.Fail("a state must be an object");
        if (!ReadMember(j, "length", out.length, ctx, "expected seconds")) return false;
        // The float codec lets negative numbers through. Zero is accepted.
        if (out.length < 0) return FailAt(ctx, "length", "expected seconds");
        return ReadMember(j, "loop", out.loop, ctx) && ReadMember(j, "tracks", out.tracks, ctx);
    }
};

// [parameter, test] or [parameter, test, number].
template <>
struct FieldCodec<Controller::Condition> {
    static bool Read(const json& j, Controller::Condition& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_string() || !j[1].is_string())
            return ctx.Fail("a condition is [parameter, test] or [parameter, test, number]");
        out.parameter = j[0].get<std::string>();
        out.test = j[1].get<std::string>();
        if (!OneOf(kTests, out.test)) return ctx.Fail("unknown test \"" + out.test + "\"");
        // When the third element is absent, out.value keeps the value it had.
        if (j.size() == 3 && !FieldCodec<std::int32_t>::Read(j[2], out.value, ctx))
            return ctx.Fail("expected a whole number to compare with");
        return true;
    }
};

// The states it names are checked once they are all known.
template <>
struct FieldCodec<Controller::Transition> {
    static bool Read(const json& j, Controller::Transition& out, LoadContext& ctx) {
        if (!FindMember(j, "to")) return FailAt(ctx, "to", "must name a state");
        out.from.assign(1, '*');  // any state; assigned so, g++ 12 wrongly warns of overlapping copies
        // The chain stops at the first fault, so a later member cannot overwrite its message.
        return ReadMember(j, "to", out.to, ctx, "must name a state") &&
               ReadMember(j, "from", out.from, ctx, "must name a state or \"*\"") &&
               ReadMember(j, "atEnd", out.atEnd, ctx) &&
               ReadMember(j, "when", out.when, ctx, "expected a list of conditions");
    }
};

Expected<Controller> ReadAnimatorController(const json& data, const std::string& file, Resources* resources) {
    LoadContext ctx;
    ctx.resources = resources;
    Controller c;
    // A lambda, so that every early failure ends at the one place below that builds the message.
    auto read = [&] {
        if (!FindMember(data, "states")) return ctx.Fail("an animation needs \"states\"");
        if (!ReadMember(data, "states", c.states, ctx, "expected an object of states") ||
            !ReadMember(data, "start", c.start, ctx, "must name a state") ||
            !ReadMember(data, "transitions", c.transitions, ctx))
            return false;
        if (FindMember(data, "start") && !c.states.count(c.start))
            return FailAt(ctx, "start", "must name a state");
        // The first state in the map's key order, which need not be the first in the file. With no
        // states at all, start is left as it was.
        if (!FindMember(data, "start") && !c.states.empty()) c.start = c.states.begin()->first;
        // This runs after the codecs have returned, so the place is spelled out by hand, as in
        // "transitions[2].to: must name a state".
        for (std::size_t i = 0; i < c.transitions.size(); ++i) {
            const Controller::Transition& t = c.transitions[i];
            const std::string at = "transitions[" + std::to_string(i) + "]";
            if (!c.states.count(t.to)) return FailAt(ctx, at + ".to", "must name a state");
            if (t.from != "*" && !c.states.count(t.from))
                return FailAt(ctx, at + ".from", "must name a state or \"*\"");
        }
        return true;
    };
    if (read()) return c;
    // A fault that no level has placed belongs to the whole document and is marked "root: ".
    return Expected<Controller>::Fail(file + ": " + (ctx.placed ? "" : "root: ") + ctx.error);
}

}  // namespace vl
