// The map event commands of the driver: the triggers still waiting or running, the
// reinforcement markers, the dialogue box, single objects by name, and stepping the turn
// cycle by hand on a paused map.
#include "board/SimpleBoard.hpp"
#include "events/Dialogue.hpp"
#include "events/ReinforceSpawn.hpp"
#include "events/TrapScript.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "presentation/BGMPlayer.hpp"
#include "rules/BoardPoint.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "turns/StateDump.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// The null is wrapped as JSON so that both arms of the conditional have the same type.
ordered_json CellOrNull(const TileScript* tile) {
    return tile ? CellJson(SimpleBoard::CellOf(*tile)) : ordered_json(nullptr);
}

// The registered name of a component's type ("DialogueTrap"), or null.
ordered_json TypeName(const Engine& engine, const Component* c) {
    // Lets callers pass what may be missing: a trigger with no script running prints null for it.
    if (!c) return nullptr;
    const ComponentRegistry& registry = engine.components();
    // The first registered type that fits is the answer, so where a component fits several, the
    // order of `Names()` decides.
    for (const std::string& name : registry.Names())
        if (const ComponentType* type = registry.Find(name); type && type->IsInstance(*c)) return name;
    return nullptr;
}

// The effects still to run below a trigger, in order.
ordered_json PendingEffects(const Engine& engine, const SceneObject& trigger) {
    ordered_json effects = ordered_json::array();
    for (const ObjectRef& child : trigger.Children()) {
        // A child scheduled for destruction can still be listed under its parent, so it is left
        // out by hand; otherwise a spent effect would look as if it were still to come.
        if (!child || child->IsDestroyScheduled()) continue;
        const TrapEffect* effect = child->GetComponent<TrapEffect>();
        // A living child without an effect adds a null and is not skipped, so the entries keep
        // step with the living children.
        effects.push_back(TypeName(engine, effect));
    }
    return effects;
}

// Triggers and floods share one list and are told apart by `kind`. A flood has no `running` or
// `effects` keys, and an object carrying both components is listed once, as a trigger.
ordered_json DumpTriggers(Engine& engine) {
    ordered_json all = ordered_json::array();
    engine.scene().ForEachObject([&](SceneObject& o) {
        if (o.IsDestroyScheduled()) return;
        if (const auto* trap = o.GetComponent<TrapScript>()) {
            ordered_json t;
            t["name"] = o.Name();
            t["kind"] = "trigger";
            t["cell"] = CellOrNull(trap->Tile.Get());
            t["by"] = trap->TagToActivate;
            t["activated"] = trap->Activated;
            t["running"] = TypeName(engine, trap->childScript.Get());
            t["effects"] = PendingEffects(engine, o);
            all.push_back(std::move(t));
        } else if (const auto* water = o.GetComponent<WaterTrap>()) {
            ordered_json t;
            t["name"] = o.Name();
            t["kind"] = "flood";
            t["cell"] = CellOrNull(water->Tile.Get());
            t["by"] = water->TagToActivate;
            t["activated"] = water->Activated;
            all.push_back(std::move(t));
        }
    });
    return all;
}

ordered_json DumpReinforcements(Engine& engine) {
    ordered_json all = ordered_json::array();
    for (const ReinforceSpawn* r : engine.scene().FindObjectsOfType<ReinforceSpawn>(true)) {
        ordered_json j;
        j["cell"] = CellOrNull(r->tile.Get());
        j["direction"] = r->Direction;
        j["turns"] = r->NumOfTurns;
        // The end is asked first, so a marker that has ended is never shown as arriving, and
        // "counting" is what remains when neither holds.
        j["state"] = r->Ended() ? "ended" : r->Arriving() ? "arriving" : "counting";
        const SpriteRenderer* sprite = r->myRenderer.Get();
        // Goes by the sprite's alpha alone: a marker faded to 0 is not visible, and neither is one
        // without a renderer. Whether the object is active plays no part.
        j["visible"] = sprite && sprite->color.a > 0;
        const Vec3 at = r->object().Position();
        j["pos"] = {at.x, at.y};
        const Vec3 scale = r->object().LocalScale();
        j["scale"] = {scale.x, scale.y};
        j["unit"] = PieceId(r->unit.Object());
        all.push_back(std::move(j));
    }
    return all;
}

ordered_json DumpDialogue(Engine& engine) {
    const DialogueManager* box = engine.scene().FindObjectOfType<DialogueManager>(true);
    // Null means the scene has no dialogue box at all, while a box that is closed still prints
    // with `open` false.
    if (!box) return nullptr;
    ordered_json j;
    j["open"] = !box->IsComplete;
    j["name"] = box->nameText ? ordered_json(box->nameText->text) : ordered_json(nullptr);
    j["text"] = box->dialogueText ? ordered_json(box->dialogueText->Typed()) : ordered_json(nullptr);
    j["queued"] = box->sentences.size();
    return j;
}

CommandResult Events(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: events");
    ordered_json out;
    out["triggers"] = DumpTriggers(s.engine());
    out["reinforcements"] = DumpReinforcements(s.engine());
    out["dialogue"] = DumpDialogue(s.engine());
    // A scene without a music player prints null, which differs from a player whose track name is
    // empty.
    const BGMPlayer* music = s.engine().scene().FindObjectOfType<BGMPlayer>();
    out["music"] = music ? ordered_json(music->CurrentTrack) : ordered_json(nullptr);
    return CommandResult::Print(out);
}

// The name is the rest of the line, so objects with spaces in their names can be asked for.
CommandResult Object(SimSession& s, const CommandArgs& a) {
    if (a.rest.empty()) return CommandResult::Fail("usage: object NAME");
    ordered_json out;
    out["name"] = a.rest;
    SceneObject* o = nullptr;
    s.engine().scene().ForEachObject([&](SceneObject& candidate) {
        // The visit goes through the whole scene, so `!o` is what keeps the first match. Objects
        // about to be destroyed are passed over, which lets a living one of the same name be
        // found.
        if (!o && candidate.Name() == a.rest && !candidate.IsDestroyScheduled()) o = &candidate;
    });
    // A missing object is an answer and not an error, so a script can test that something is gone;
    // the remaining keys are then left out.
    out["exists"] = o != nullptr;
    if (!o) return CommandResult::Print(out);
    out["id"] = o->Serial();
    out["active"] = o->ActiveInHierarchy();
    const Vec3 at = o->Position();
    out["pos"] = {at.x, at.y};
    // The renderer may sit on a child, so `sprite` and `order` can describe the child while `pos`
    // is the object's own place.
    const SpriteRenderer* r = o->GetComponentInChildren<SpriteRenderer>(true);
    out["sprite"] = r && r->sprite ? ordered_json(r->sprite->name) : ordered_json(nullptr);
    out["order"] = r ? ordered_json(r->sortingOrder) : ordered_json(nullptr);
    return CommandResult::Print(out);
}

// On a miss it returns null and fills `fail`, which the caller must hand back; otherwise `fail` is
// left as it was.
GameMaster* FindGameMaster(SimSession& s, CommandResult& fail) {
    GameMaster* gm = s.engine().scene().FindObjectOfType<GameMaster>(true);
    if (!gm) fail = CommandResult::Fail("needs a scene with a GameMaster");
    return gm;
}

CommandResult EndTurn(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: end-turn");
    CommandResult fail;
    GameMaster* gm = FindGameMaster(s, fail);
    if (!gm) return fail;
    gm->EndTurn();
    // The phase is read after the call, so it is the one EndTurn left behind.
    return CommandResult::Print({{"phase", gm->WhoseTurn}});
}

CommandResult Pause(SimSession& s, const CommandArgs& a) {
    // The word is checked before the scene is searched, so a mistyped call gets the usage text
    // even where there is no GameMaster.
    if (a.words.size() != 1 || (a.words[0] != "0" && a.words[0] != "1"))
        return CommandResult::Fail("usage: pause 0|1");
    CommandResult fail;
    GameMaster* gm = FindGameMaster(s, fail);
    if (!gm) return fail;
    // Sets the state and does not toggle it, so giving `pause 1` twice leaves the map paused.
    gm->IsPaused = a.words[0] == "1";
    return CommandResult::Nothing();
}

}  // namespace

// `events` and `object` only read the scene, while `end-turn` and `pause` act on the GameMaster.
// None of the four runs a frame here, so whatever the game does frame by frame shows only after a
// later `frames` or `run`.
void AddEventCommands(CommandTable& table) {
    table.Add("events", Events);
    table.Add("object", Object);
    table.Add("end-turn", EndTurn);
    table.Add("pause", Pause);
}

}  // namespace vl
