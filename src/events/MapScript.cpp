/*
 * Turns the JSON triggers of a map into scene objects that carry trap components. While reading,
 * each step is matched to one verb of a table that gives its value kind, its options and the
 * function that builds its effect. Awake then indexes the tiles by cell, makes an object for each
 * trigger and one below it for each step, and runs the build functions. Last, it logs the faults
 * that show only in a live scene. Object references are filled in later through pointers into the
 * stored steps, so the triggers and steps must not move in between.
 */
#include "events/MapScript.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ai/EnemyAI.hpp"
#include "events/Dialogue.hpp"
#include "events/Effects.hpp"
#include "events/MapEndEffects.hpp"
#include "events/ReinforceSpawn.hpp"
#include "events/TrapScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "state/Stage.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::json;

namespace {

constexpr const char* kDefaultMarker = "Prefabs/Events/ReinforceMarker";

// Selects how ReadValue parses a value and which fields of ScriptValue it fills. Target takes an
// object id or a cell; Speaker takes these and two reserved words as well. Afterwards isCell tells
// the cell form from the others.
enum class Kind {
    Whole,
    Number,
    Flag,
    Text,
    Cell,
    Cells,
    Point,
    Template,
    Sprite,
    Object,
    Target,
    Speaker,
    Lines
};

using Words = std::vector<std::string_view>;

const Words kTriggerTags{"Queen", "PlayerUnit", "EnemyUnit", "NeutralUnit"};
const Words kSides{"PlayerUnit", "EnemyUnit", "NeutralUnit"};
const Words kDirections{"N", "S", "W", "E"};
const Words kPersonalities{"None", "Aggressive", "Guard", "Assassin"};
const Words kFaces{"left", "right"};
const Words kPoses{"idle", "charge", "rest", "cheer", "dead", "special", "drown"};

// An empty words list lets any text through. The build functions dereference some options without
// a null test, such as "lines" and "from", and can do so only because those are marked required
// here.
struct Option {
    std::string_view key;
    Kind kind;
    Words words = {};
    bool required = false;
};

// What the build of a step needs from the scene.
struct Builder {
    Scene& scene;
    GameMaster* gm = nullptr;
    DialogueManager* box = nullptr;
    std::map<std::pair<int, int>, TileScript*> tiles;

    // Null for a cell without a tile. The builds hand that null on to their effects, and CheckStep
    // reports the cell in the log.
    TileScript* TileAt(Cell c) const {
        auto it = tiles.find({c.x, c.y});
        return it == tiles.end() ? nullptr : it->second;
    }
};

// A plain function, not a std::function: every verb's build captures nothing, and the table is
// then one pointer a verb rather than a wrapper class for each.
using Build = void (*)(SceneObject& effectObject, const ScriptStep& step, const Builder& b);

// The name doubles as the JSON key of the verb's own value: kind and words govern that value, and
// options govern the other keys of the step.
struct Verb {
    std::string_view name;
    Kind kind;
    Words words;
    std::vector<Option> options;
    Build build;
};

// Null when the step did not give the key, which the helpers below turn into a default. Each
// helper reads one field, so it must match the key's Kind in the table: NumberOr on a Whole value
// would see a number that was never filled in.
const ScriptValue* Find(const ScriptStep& s, std::string_view key) {
    auto it = s.values.find(std::string(key));
    return it == s.values.end() ? nullptr : &it->second;
}
// Each step that ReadStep accepts has an entry under its verb's name; for any other step at()
// would throw.
const ScriptValue& Main(const ScriptStep& s) {
    return s.values.at(s.verb);
}
std::int32_t WholeOr(const ScriptStep& s, std::string_view key, std::int32_t fallback) {
    const ScriptValue* v = Find(s, key);
    return v ? v->whole : fallback;
}
float NumberOr(const ScriptStep& s, std::string_view key, float fallback) {
    const ScriptValue* v = Find(s, key);
    return v ? v->number : fallback;
}
bool FlagOr(const ScriptStep& s, std::string_view key, bool fallback) {
    const ScriptValue* v = Find(s, key);
    return v ? v->flag : fallback;
}
std::string TextOr(const ScriptStep& s, std::string_view key, std::string fallback) {
    const ScriptValue* v = Find(s, key);
    return v ? v->text : fallback;
}
TileScript* TileOr(const ScriptStep& s, std::string_view key, const Builder& b) {
    const ScriptValue* v = Find(s, key);
    return v ? b.TileAt(v->cell) : nullptr;
}
// A word the enum does not list falls back to None. Scripts have their words checked against
// kPersonalities when read, so the two lists must agree, or a word accepted there would end up as
// None here.
Personality PersonalityOf(const std::string& word) {
    for (const auto& [value, name] : EnumWords<Personality>::kWords)
        if (word == name) return value;
    return Personality::None;
}
template <class T>
T* On(const ObjectRef& o) {
    // Null both for a reference without an object and for an object that lacks the component.
    SceneObject* object = o.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

// An option that names an object or the cell whose occupant is meant: sets one of the two.
template <class ObjectField, class TileField>
void SetTarget(const ScriptValue& v, const Builder& b, ObjectField setObject, TileField setTile) {
    // Just one setter runs, so the effect's other field keeps its default.
    if (v.isCell)
        setTile(b.TileAt(v.cell));
    else
        setObject(v.object);
}

// Built on first use and then shared by reading, building, checking and Verbs(). A new verb is one
// entry here, plus a line in NeedOf if it names an object that must carry a certain component.
// FindVerb hands out pointers into this vector, which stay valid because it is static and const.
const std::vector<Verb>& VerbTable() {
    static const std::vector<Verb> verbs{
        {"say",
         Kind::Text,
         {},
         {{"lines", Kind::Lines, {}, true},
          {"speaker", Kind::Speaker},
          {"look", Kind::Cell},
          {"pose", Kind::Text, kPoses},
          {"stay", Kind::Flag},
          {"face", Kind::Text, kFaces},
          {"bounce", Kind::Flag},
          {"delay", Kind::Number},
          {"resetCamera", Kind::Flag}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<DialogueTrap>();
             e.dialogue.name = Main(s).text;
             e.dialogue.sentences = Find(s, "lines")->lines;
             e.dialogueManager = b.box;
             // One of the four forms applies: a cell, one of the two reserved words, or an object
             // whose UnitScript is taken. Without the option, no talker field is set here.
             if (const ScriptValue* who = Find(s, "speaker")) {
                 if (who->isCell)
                     e.talkerTile = b.TileAt(who->cell);
                 else if (who->text == "trigger")
                     e.UseTriggerUnit = true;
                 else if (who->text == "vorlan")
                     e.UseVorlan = true;
                 else
                     e.talkerUnit = On<UnitScript>(who->object);
             }
             // Comes after the speaker and writes the same talkerTile, so a "look" cell replaces a
             // speaker cell. A speaker given as a unit or a reserved word sits in another field
             // and is kept beside it.
             if (TileScript* look = TileOr(s, "look", b)) e.talkerTile = look;
             e.pose = TextOr(s, "pose", "");
             e.StayPosed = FlagOr(s, "stay", false);
             const std::string face = TextOr(s, "face", "");
             // An absent option gives an empty text and so 0, while left gives -1 and right gives
             // 1.
             e.face = face == "left" ? -1 : face == "right" ? 1 : 0;
             // The script's option is the positive form and the effect's flag the negative one:
             // with no option, bounce counts as true and DontBounce becomes false.
             e.DontBounce = !FlagOr(s, "bounce", true);
             e.Delay = NumberOr(s, "delay", 0);
             e.ResetCameraAfter = FlagOr(s, "resetCamera", true);
         }},
        {"spawn",
         Kind::Template,
         {},
         {{"to", Kind::Cell, {}, true},
          {"from", Kind::Point, {}, true},
          {"power", Kind::Whole},
          {"stunned", Kind::Flag}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<SpawnTrap>();
             e.PrefabUnit = Main(s).objectTemplate;
             e.SpawnTile = TileOr(s, "to", b);
             // Unlike "to", which is a cell with a tile to look up, this is a free point in board
             // units: it may lie between cells, and nothing in the reading keeps it on the board.
             e.StartPoint = BoardToWorld(Find(s, "from")->point);
             e.Power = WholeOr(s, "power", 1);
             e.StartStunned = FlagOr(s, "stunned", false);
         }},
        {"ambush",
         Kind::Object,
         {},
         {{"to", Kind::Cell, {}, true},
          {"power", Kind::Whole},
          {"side", Kind::Text, kSides},
          {"stunned", Kind::Flag},
          {"shout", Kind::Object}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<AmbushTrap>();
             e.HiddenUnit = Main(s).object;
             e.AmbushTile = TileOr(s, "to", b);
             e.Power = WholeOr(s, "power", 1);
             e.UnitTag = TextOr(s, "side", "EnemyUnit");
             e.StartStunned = FlagOr(s, "stunned", false);
             if (const ScriptValue* sound = Find(s, "shout")) e.MySoundEff = On<AudioSource>(sound->object);
         }},
        {"reinforce",
         Kind::Text,
         {},
         {{"to", Kind::Cell, {}, true},
          {"from", Kind::Text, kDirections},
          {"turns", Kind::Whole},
          {"power", Kind::Whole},
          {"side", Kind::Text, kSides},
          {"ai", Kind::Text, kPersonalities},
          {"marker", Kind::Template}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<ReinforceTrap>();
             e.UnitClass = Main(s).text;
             e.AmbushTile = TileOr(s, "to", b);
             e.Direction = TextOr(s, "from", "N");
             e.NumOfTurns = WholeOr(s, "turns", 2);
             e.Power = WholeOr(s, "power", 1);
             e.UnitTag = TextOr(s, "side", "EnemyUnit");
             // Without "ai" the unit is Aggressive; a script that wants None has to say so.
             e.personality = PersonalityOf(TextOr(s, "ai", "Aggressive"));
             // A marker named by the script was resolved while it was read, so the default
             // template is fetched only when there is none.
             const ScriptValue* marker = Find(s, "marker");
             e.ReinforcePrefab =
                 marker ? marker->objectTemplate : b.scene.engine().resources().Template(kDefaultMarker);
         }},
        {"terrain",
         Kind::Cells,
         {},
         {{"walkable", Kind::Flag}, {"water", Kind::Flag}, {"camp", Kind::Flag}, {"sprite", Kind::Sprite}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<AlterTileTrap>();
             for (Cell c : Main(s).cells)
                 e.tiles.push_back(b.TileAt(c));
             // An option left out is not passed on as "unchanged": a step that gives just a sprite
             // still hands the effect walkable true, water false and camp false.
             e.IsWalkable = FlagOr(s, "walkable", true);
             e.IsWater = FlagOr(s, "water", false);
             e.IsCamp = FlagOr(s, "camp", false);
             if (const ScriptValue* sprite = Find(s, "sprite")) e.NewSprite = sprite->sprite;
         }},
        {"move",
         Kind::Target,
         {},
         {{"to", Kind::Point, {}, true}, {"speed", Kind::Number}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<MoveObjectTrap>();
             SetTarget(
                 Main(s), b, [&](ObjectRef r) { e.obj = r; }, [&](TileScript* t) { e.UnitAtTile = t; });
             e.NewPosition = BoardToWorld(Find(s, "to")->point);
             e.Speed = NumberOr(s, "speed", 1);
         }},
        {"kill",
         Kind::Target,
         {},
         {{"delay", Kind::Number}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<KillUnitTrap>();
             // An object id is narrowed to its UnitScript at once, during Awake. A cell is passed
             // on as a tile, so finding the unit on it is left to the effect.
             SetTarget(
                 Main(s), b, [&](ObjectRef r) { e.unit = On<UnitScript>(r); },
                 [&](TileScript* t) { e.tile = t; });
             e.Delay = NumberOr(s, "delay", 0);
         }},
        {"killAll",
         Kind::Text,
         kSides,
         {{"delay", Kind::Number}},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             auto& e = o.AddComponent<KillAllEnemiesTrap>();
             e.TagToKill = Main(s).text;
             e.Delay = NumberOr(s, "delay", 0);
         }},
        {"repaint",
         Kind::Object,
         {},
         {{"to", Kind::Sprite, {}, true}},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             auto& e = o.AddComponent<ChangeSpriteTrap>();
             SceneObject* target = Main(s).object.Get();
             // Looks for the renderer with the same call as Lacks, so an object that passes the
             // check also yields a renderer here. The two must change together.
             e.spRenderer = target ? target->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
             e.NewSprite = Find(s, "to")->sprite;
         }},
        {"destroy",
         Kind::Target,
         {},
         {{"delay", Kind::Number}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<DestroyObjectTrap>();
             SetTarget(
                 Main(s), b, [&](ObjectRef r) { e.ObjToDestroy = r; },
                 [&](TileScript* t) { e.UnitOnTile = t; });
             e.Delay = NumberOr(s, "delay", 0);
         }},
        {"wait",
         Kind::Number,
         {},
         {},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             o.AddComponent<DelayTrap>().DelayTime = Main(s).number;
         }},
        {"personality",
         Kind::Text,
         kPersonalities,
         {{"of", Kind::Target, {}, true}},
         [](SceneObject& o, const ScriptStep& s, const Builder& b) {
             auto& e = o.AddComponent<ChangeUnitTrap>();
             e.NewPersonality = PersonalityOf(Main(s).text);
             // Here the target sits in the option, since the verb's own value is the new
             // personality.
             SetTarget(
                 *Find(s, "of"), b, [&](ObjectRef r) { e.enemyUnit = On<EnemyAI>(r); },
                 [&](TileScript* t) { e.UnitFromTile = t; });
         }},
        {"sound",
         Kind::Template,
         {},
         {},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             o.AddComponent<PlaySoundTrig>().SoundEffObj = Main(s).objectTemplate;
         }},
        {"music",
         Kind::Text,
         {},
         {},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             o.AddComponent<PlayMusicTrig>().TrackToPlay = Main(s).text;
         }},
        {"win",
         Kind::Flag,
         {},
         {{"loader", Kind::Object}},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             auto& e = o.AddComponent<WinTrap>();
             if (const ScriptValue* loader = Find(s, "loader")) e.levelLoader = loader->object;
         }},
        {"winGame",
         Kind::Point,
         {},
         {{"loader", Kind::Object}},
         [](SceneObject& o, const ScriptStep& s, const Builder&) {
             auto& e = o.AddComponent<WinGameTrap>();
             e.EndLocation = BoardToWorld(Main(s).point);
             if (const ScriptValue* loader = Find(s, "loader")) e.levelLoader = loader->object;
         }},
    };
    return verbs;
}

// An exact, case-sensitive match. ReadStep takes null to mean that the key is not a verb, so no
// option may share its name with a verb: a step using it would count as having two verbs.
const Verb* FindVerb(std::string_view name) {
    for (const Verb& v : VerbTable())
        if (v.name == name) return &v;
    return nullptr;
}

// Gives "N, S, W, E" for kDirections and an empty text for an empty list.
std::string Joined(const Words& words) {
    std::string all;
    for (std::string_view w : words)
        all += (all.empty() ? "" : ", ") + std::string(w);
    return all;
}

bool ReadCell(const json& j, Cell& out, LoadContext& ctx) {
    // A coordinate written as 3.0 is a floating-point number to the JSON library and is refused,
    // even though its value is whole.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        return ctx.Fail("expected a cell [bx, by]");
    // Read as 64 bits and checked before narrowing to int, so that 4294967296 is refused and
    // cannot wrap round to 0 and pass as a valid coordinate.
    const auto x = j[0].get<std::int64_t>(), y = j[1].get<std::int64_t>();
    if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize)
        return ctx.Fail("a cell is from [0, 0] to [6, 6]");
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

// Keeps the id as text and leaves the reference for later. A validating run at most asks whether
// the id exists; a loading run registers a callback that writes the object through the address of
// out. That address must stay valid until the callback has run, so out must be the stored value
// and not a temporary copy.
bool ReadObjectId(const json& j, ScriptValue& out, LoadContext& ctx) {
    if (!j.is_string() || j.get<std::string>().empty()) return ctx.Fail("expected the id of an object");
    out.text = j.get<std::string>();
    if (ctx.validateOnly) {
        if (ctx.hasId && !ctx.hasId(out.text)) return ctx.Fail("no object has the id \"" + out.text + "\"");
    } else if (ctx.defer) {
        ctx.defer(out.text,
                  {[](void* field, ObjectRef r) { static_cast<ScriptValue*>(field)->object = r; }, &out});
    }
    return true;
}

// Fills only the fields that belong to the kind. On failure ctx.error holds the reason without the
// key it concerns; ReadStep and the trigger's reader put the key in front.
bool ReadValue(const json& j, Kind kind, const Words& words, ScriptValue& out, LoadContext& ctx) {
    switch (kind) {
        case Kind::Whole:
            return FieldCodec<std::int32_t>::Read(j, out.whole, ctx);
        case Kind::Number:
            return FieldCodec<float>::Read(j, out.number, ctx);
        case Kind::Flag:
            return FieldCodec<bool>::Read(j, out.flag, ctx);
        case Kind::Text:
            if (!FieldCodec<std::string>::Read(j, out.text, ctx)) return false;
            if (!words.empty() && std::find(words.begin(), words.end(), out.text) == words.end())
                return ctx.Fail("expected one of " + Joined(words));
            return true;
        case Kind::Cell:
            return ReadCell(j, out.cell, ctx);
        case Kind::Cells:
            if (!j.is_array() || j.empty()) return ctx.Fail("expected a list of cells [[bx, by], ...]");
            out.cells.resize(j.size());
            // The index goes before the inner message, so a bad second cell is reported as "[1]: a
            // cell is from [0, 0] to [6, 6]".
            for (std::size_t i = 0; i < j.size(); ++i)
                if (!ReadCell(j[i], out.cells[i], ctx))
                    return ctx.Fail("[" + std::to_string(i) + "]: " + ctx.error);
            return true;
        case Kind::Point:
            return FieldCodec<Vec2>::Read(j, out.point, ctx);
        case Kind::Template:
            return FieldCodec<const ObjectTemplate*>::Read(j, out.objectTemplate, ctx);
        case Kind::Sprite:
            return FieldCodec<const Sprite*>::Read(j, out.sprite, ctx);
        case Kind::Object:
            return ReadObjectId(j, out, ctx);
        case Kind::Target:
            // The mark must be set along with the cell: SetTarget and CheckStep go by isCell, and
            // without it they would take the value for an object id.
            if (j.is_array()) return (out.isCell = true, ReadCell(j, out.cell, ctx));
            if (!j.is_string()) return ctx.Fail("expected the id of an object or a cell [bx, by]");
            return ReadObjectId(j, out, ctx);
        case Kind::Speaker:
            if (j.is_array()) return (out.isCell = true, ReadCell(j, out.cell, ctx));
            // Tested before ids, so an object whose id is one of these words cannot be named as a
            // speaker. No reference is registered for them, and the build compares the text
            // instead.
            if (j == "trigger" || j == "vorlan") return (out.text = j.get<std::string>(), true);
            if (!j.is_string())
                return ctx.Fail("expected \"trigger\", \"vorlan\", the id of a unit or a cell [bx, by]");
            return ReadObjectId(j, out, ctx);
        case Kind::Lines:
            return FieldCodec<std::vector<std::string>>::Read(j, out.lines, ctx);
    }
    return ctx.Fail("unreadable value");
}

// Makes three passes: find the single verb, read the values by that verb's table entry, then look
// for required options that are absent. The verb has to be known before any option is read,
// because the same key differs in kind from verb to verb: "to" is a cell for spawn, a point for
// move and a sprite for repaint.
bool ReadStep(const json& j, ScriptStep& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(": a step is an object such as {\"wait\": 1}");
    const Verb* verb = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (const Verb* v = FindVerb(it.key())) {
            if (verb)
                return ctx.Fail(": one step, one verb: \"" + std::string(verb->name) + "\" and \"" +
                                it.key() + "\"");
            verb = v;
        }
    if (!verb) {
        Words names;
        for (const Verb& v : VerbTable())
            names.push_back(v.name);
        return ctx.Fail(": a step needs one of the verbs " + Joined(names));
    }
    out.verb = verb->name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == out.verb) {
            // Indexing with [key] creates the entry inside the step and the value is read straight
            // into it, so an address registered by ReadObjectId belongs to the stored step.
            if (!ReadValue(*it, verb->kind, verb->words, out.values[key], ctx))
                return ctx.Fail(key + ": " + ctx.error);
            continue;
        }
        auto option = std::find_if(verb->options.begin(), verb->options.end(),
                                   [&](const Option& o) { return o.key == key; });
        // An unknown key stops the read, so a misspelt option is reported along with the known
        // ones and does not silently fall back to its default.
        if (option == verb->options.end()) {
            Words known;
            for (const Option& o : verb->options)
                known.push_back(o.key);
            return ctx.Fail(": \"" + out.verb + "\" has no option \"" + key + "\"" +
                            (known.empty() ? "" : " (it takes " + Joined(known) + ")"));
        }
        if (!ReadValue(*it, option->kind, option->words, out.values[key], ctx))
            return ctx.Fail(key + ": " + ctx.error);
    }
    // Presence is all that needs testing here, since a value that could not be read has already
    // failed above.
    for (const Option& o : verb->options)
        if (o.required && !j.contains(o.key))
            return ctx.Fail(": \"" + out.verb + "\" needs \"" + std::string(o.key) + "\"");
    return true;
}

// "do[2]" and "spawn: ..." make "do[2].spawn: ..."; a message about the place itself starts with ": ".
std::string Place(const std::string& where, const std::string& error) {
    return where + (error.starts_with(": ") ? error : "." + error);
}

// Read refuses a key that is not in this list before it looks at any field, so a new trigger field
// has to be added in both places.
const std::vector<std::string_view> kTriggerKeys{"name",        "at",    "by",        "rosterBelow",
                                                 "rosterAbove", "flood", "afterTurn", "do"};

}  // namespace

// Checks the keys, reads the fields that are present, applies the rules between fields and reads
// the steps last. It stops at the first error, with the place of the error built into the message.
bool FieldCodec<ScriptTrigger>::Read(const json& j, ScriptTrigger& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(": a trigger is an object such as {\"at\": [3, 3], \"do\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kTriggerKeys.begin(), kTriggerKeys.end(), it.key()) == kTriggerKeys.end())
            return ctx.Fail(": unknown key \"" + it.key() + "\" (a trigger takes " + Joined(kTriggerKeys) +
                            ")");
    if (!j.contains("at")) return ctx.Fail(": a trigger needs \"at\": the cell it watches");
    // An absent key counts as success and leaves its field as it was. For a value that fails, the
    // key is put in front of the message and the chain below stops.
    auto field = [&](const char* key, auto read) {
        return !j.contains(key) || read(j[key]) || ctx.Fail(std::string(key) + ": " + ctx.error);
    };
    ScriptValue by;
    out.floods = j.contains("flood");
    // Set before the fields are read, so it is only the default for a flooding trigger and a "by"
    // in the JSON still replaces it.
    if (out.floods) out.by = "PlayerUnit";
    if (!field("name", [&](const json& v) { return FieldCodec<std::string>::Read(v, out.name, ctx); }) ||
        !field("at", [&](const json& v) { return ReadCell(v, out.at, ctx); }) ||
        !field("by",
               [&](const json& v) {
                   // Goes through ReadValue for the check against kTriggerTags, which fills a
                   // ScriptValue; the word is copied to the trigger only once it has passed.
                   return ReadValue(v, Kind::Text, kTriggerTags, by, ctx) && (out.by = by.text, true);
               }) ||
        !field("rosterBelow",
               [&](const json& v) { return FieldCodec<std::int32_t>::Read(v, out.rosterBelow, ctx); }) ||
        !field("rosterAbove",
               [&](const json& v) { return FieldCodec<std::int32_t>::Read(v, out.rosterAbove, ctx); }) ||
        !field("flood", [&](const json& v) { return FieldCodec<const Sprite*>::Read(v, out.flood, ctx); }) ||
        !field("afterTurn",
               [&](const json& v) { return FieldCodec<std::int32_t>::Read(v, out.afterTurn, ctx); }))
        return false;
    if (out.afterTurn < 0) return ctx.Fail("afterTurn: expected a turn of 1 or more");
    if (out.floods && out.afterTurn > 0) return ctx.Fail(": a flooding trigger has no \"afterTurn\"");
    // A trigger may go without steps. A flooding one has to, since its work is done by a
    // WaterTrap.
    if (!j.contains("do")) return true;
    if (out.floods) return ctx.Fail(": a flooding trigger has no \"do\"");
    const json& steps = j["do"];
    if (!steps.is_array()) return ctx.Fail("do: expected a list of steps");
    out.steps.resize(steps.size());  // sized first: object references point into the steps
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!ReadStep(steps[i], out.steps[i], ctx))
            return ctx.Fail(Place("do[" + std::to_string(i) + "]", ctx.error));
    return true;
}

namespace {

// What an object named in a step must carry to be of use, by verb and option ("" is the
// verb's own value).
enum class Needs { Anything, Unit, EnemyAi, Picture, Sound, Loader };

// Has to follow the build functions: where a build takes a component from the named object, the
// pair belongs here, or an object without it would leave a null in the effect and no line in the
// log. The targets of move and destroy are used as plain objects, so they fall through to
// Anything.
Needs NeedOf(std::string_view verb, std::string_view key) {
    if ((verb == "ambush" || verb == "kill") && key.empty()) return Needs::Unit;
    if (verb == "say" && key == "speaker") return Needs::Unit;
    if (verb == "personality" && key == "of") return Needs::EnemyAi;
    if (verb == "repaint" && key.empty()) return Needs::Picture;
    if (verb == "ambush" && key == "shout") return Needs::Sound;
    // Matched by key alone, so it covers both win and winGame.
    if (key == "loader") return Needs::Loader;
    return Needs::Anything;
}

// Null means that nothing is lacking. Otherwise the text finishes the sentence CheckStep begins
// with the object's id.
const char* Lacks(const SceneObject& o, Needs needs) {
    switch (needs) {
        case Needs::Unit:
            return o.GetComponent<UnitScript>() ? nullptr : "is not a unit";
        case Needs::EnemyAi:
            return o.GetComponent<EnemyAI>() ? nullptr : "has no enemy AI";
        case Needs::Picture:
            return o.GetComponentInChildren<SpriteRenderer>(true) ? nullptr : "has no sprite";
        case Needs::Sound:
            return o.GetComponent<AudioSource>() ? nullptr : "has no audio source";
        case Needs::Loader:
            // Whether an object is a loader is for the scene's stage to say, so without a stage no
            // object qualifies.
            if (const Stage* stage = Stage::Of(o.scene()))
                return stage->IsSceneLoader(o) ? nullptr : "has no LevelLoader";
            return "has no LevelLoader";
        case Needs::Anything:
            break;
    }
    return nullptr;
}

// The faults a script can only show once its scene exists: cells without tiles, objects
// without what the step needs, and the scene objects the steps rely on.
void CheckStep(const ScriptStep& step, const Builder& b, const std::string& where,
               std::vector<std::string>& faults) {
    for (const auto& [key, value] : step.values) {
        const std::string at = where + "." + key;
        auto noTile = [&](Cell c) {
            if (!b.TileAt(c)) faults.push_back(at + ": no tile on " + CellText(c));
        };
        // Not tested for null because ReadStep takes the verb's name from the table itself. The
        // kind starts as that of the verb's own value and is replaced when the key is one of its
        // options.
        const Verb* verb = FindVerb(step.verb);
        Kind kind = verb->kind;
        if (key != step.verb)
            for (const Option& o : verb->options)
                if (o.key == key) kind = o.kind;
        // isCell brings in Target and Speaker values given as cells. The loop needs no test of the
        // kind, as the list is filled only for Cells.
        if (kind == Kind::Cell || value.isCell) noTile(value.cell);
        for (Cell c : value.cells)
            noTile(c);
        // Keeps to values that should name an object: cells were dealt with above, and the
        // reserved speaker words have no reference to look up.
        if (kind == Kind::Object || ((kind == Kind::Target || kind == Kind::Speaker) && !value.isCell &&
                                     value.text != "trigger" && value.text != "vorlan")) {
            const SceneObject* o = value.object.Get();
            if (!o)
                faults.push_back(at + ": the object \"" + value.text + "\" is not in the scene");
            else if (const char* lack = Lacks(*o, NeedOf(step.verb, key == step.verb ? "" : key)))
                faults.push_back(at + ": the object \"" + value.text + "\" " + lack);
        }
    }
    if (step.verb == "say" && !b.box)
        faults.push_back(where + ": the scene has no dialogue box (Prefabs/Events/DialogueBox)");
    if (step.verb == "reinforce" && !b.scene.Find("Viri"))
        faults.push_back(where + ": the scene has no object named \"Viri\" for the new unit");
}

// Gathers the faults of all triggers, where reading stops at the first error. Each carries its
// place, such as "triggers[0].do[2].to" for the third step of the first trigger.
std::vector<std::string> ScriptFaults(const std::vector<ScriptTrigger>& triggers, const Builder& b) {
    std::vector<std::string> faults;
    if (!triggers.empty() && !b.gm) faults.push_back("triggers: the scene has no GameMaster");
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const ScriptTrigger& trigger = triggers[i];
        const std::string where = "triggers[" + std::to_string(i) + "]";
        if (!b.TileAt(trigger.at)) faults.push_back(where + ".at: no tile on " + CellText(trigger.at));
        // The test of b.gm guards the call; a scene without a GameMaster has already been reported
        // once above.
        if (trigger.afterTurn > 0 && b.gm && !b.gm->PlayDirector)
            faults.push_back(where + ".afterTurn: the map has no directed turns (no DirectedPlay)");
        for (std::size_t k = 0; k < trigger.steps.size(); ++k)
            CheckStep(trigger.steps[k], b, where + ".do[" + std::to_string(k) + "]", faults);
    }
    return faults;
}

}  // namespace

std::vector<std::string> MapScript::Verbs() {
    std::vector<std::string> names;
    for (const Verb& v : VerbTable())
        names.emplace_back(v.name);
    return names;
}

// The order matters: the tile index must be complete before the first build, because the builds
// look up their cells in it. They also read the object references, which must have been filled in
// by now. Faults are only logged at the end and do not keep a trigger from being built.
void MapScript::Awake() {
    Builder b{scene(), nullptr, nullptr, {}};
    b.gm = scene().FindObjectOfType<GameMaster>(true);
    b.box = scene().FindObjectOfType<DialogueManager>(true);
    for (ObjectRef tile : scene().FindAllWithTag("Tile"))
        if (auto* t = tile->GetComponent<TileScript>()) {
            // The cell comes from the tile's world position, not from its name. Should two tiles
            // fall on one cell, the later one takes the place in the index.
            const Cell c = CellOfWorld(tile->Position().xy());
            b.tiles[{c.x, c.y}] = t;
        }
    for (const ScriptTrigger& trigger : triggers) {
        const std::string place = std::to_string(trigger.at.x) + "," + std::to_string(trigger.at.y);
        // A trigger without a name at [3, 4] becomes "Trigger 3,4".
        ObjectRef t =
            scene().CreateObject(trigger.name.empty() ? "Trigger " + place : trigger.name, objectRef());
        t->SetPosition(
            Vec3(BoardToWorld({static_cast<float>(trigger.at.x), static_cast<float>(trigger.at.y)})));
        // Gets a WaterTrap in place of a TrapScript. Reading has refused "do" and "afterTurn"
        // beside "flood", so there are no steps to build and no turn to pass on.
        if (trigger.floods) {
            auto& water = t->AddComponent<WaterTrap>();
            water.GM = b.gm;
            water.Tile = b.TileAt(trigger.at);
            water.TagToActivate = trigger.by;
            water.WaterSprite = trigger.flood;
            continue;
        }
        auto& trap = t->AddComponent<TrapScript>();
        trap.GM = b.gm;
        trap.Tile = b.TileAt(trigger.at);
        trap.TagToActivate = trigger.by;
        trap.TrigIfMenLessThan = trigger.rosterBelow;
        trap.TrigIfMenMoreThan = trigger.rosterAbove;
        trap.AfterDirectedTurn = trigger.afterTurn;
        // What the trigger's lines are about: the pieces its earlier steps brought onto the board.
        std::vector<Ref<TileScript>> broughtTo;
        for (std::size_t i = 0; i < trigger.steps.size(); ++i) {
            const ScriptStep& step = trigger.steps[i];
            // Numbered from 1, so the third step may be called "3 say", while fault messages count
            // from 0 and call it do[2].
            ObjectRef child = scene().CreateObject(std::to_string(i + 1) + " " + step.verb, t);
            FindVerb(step.verb)->build(*child, step, b);
            // The list grows as the steps are built, so a line gets only the tiles of steps before
            // it: in spawn, say, ambush, say the first line gets one tile and the second gets two.
            // Units brought by reinforce are not counted.
            if (step.verb == "spawn" || step.verb == "ambush")
                if (TileScript* to = TileOr(step, "to", b)) broughtTo.emplace_back(to);
            if (auto* say = child->GetComponent<DialogueTrap>()) say->subjectTiles = broughtTo;
        }
    }
    for (const std::string& fault : ScriptFaults(triggers, b))
        engine().log().Write("Data error: scene " + scene().Name() + ": " + object().Name() + ": " + fault);
}

void MapScript::Describe(ComponentType& type) {
    type.CustomField("triggers", [](Component& c, const json& j, LoadContext& ctx) {
        auto& script = static_cast<MapScript&>(c);
        if (!j.is_array()) return ctx.Fail("expected a list of triggers");
        // Emptied before the resize so that a repeated read starts from fresh triggers and keeps
        // nothing of the earlier ones.
        script.triggers.clear();
        script.triggers.resize(j.size());  // sized first: object references point into the triggers
        // Each level adds its place to the message: a spawn to [7, 0] in the third step of the
        // first trigger ends up as "[0].do[2].to: a cell is from [0, 0] to [6, 6]".
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<ScriptTrigger>::Read(j[i], script.triggers[i], ctx))
                return ctx.Fail(Place("[" + std::to_string(i) + "]", ctx.error));
        return true;
    });
}

}  // namespace vl
