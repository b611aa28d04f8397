#include "events/TrapScript.hpp"

#include <algorithm>
#include <optional>

#include "board/DirectedPlay.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

float TrapEffect::FrameTime() const {
    return engine().time().deltaTime;
}

ObjectRef NewOccupant(const TileScript* tile, ObjectRef& lastSeen) {
    const ObjectRef now = tile ? tile->Occupant : ObjectRef();
    if (now == lastSeen) return {};
    lastSeen = now;
    return now;
}

void HoldGame(GameMaster* gm, ObjectRef holder) {
    if (!gm) return;
    if (std::find(gm->WaitingOn.begin(), gm->WaitingOn.end(), holder) == gm->WaitingOn.end())
        gm->WaitingOn.push_back(holder);
}

void ReleaseGame(GameMaster* gm, ObjectRef holder) {
    if (!gm) return;
    const SceneObject* target = holder.Get();
    std::erase_if(gm->WaitingOn, [target](const ObjectRef& r) { return r.Get() == target; });
}

namespace {

// The number of units the run carries, or none without a current run.
std::optional<std::size_t> RosterSize() {
    const Game* game = Game::current.get();
    if (!game) return std::nullopt;
    return game->player.Vorlans.size();
}

}  // namespace

bool TrapScript::RosterTooLarge() const {
    const auto n = RosterSize();
    return n && static_cast<std::int64_t>(*n) >= TrigIfMenLessThan;
}

void TrapScript::Start() {
    // Alternative scripts for large and small rosters: the one that does not apply goes away.
    const auto n = RosterSize();
    if (!n) return;
    const bool tooFew = *n >= 1 && static_cast<std::int64_t>(*n) <= TrigIfMenMoreThan;
    if (RosterTooLarge() || tooFew) scene().Destroy(objectRef());
}

void TrapScript::Update() {
    if (Activated)
        Run();
    else
        Watch();
}

// The director hands out one entry per offered turn: its counter reaching the turn means the
// turn is on offer, and the game master no longer waiting on it means the tap was made.
bool TrapScript::DirectedTurnTaken() const {
    const GameMaster* gm = GM.Get();
    const DirectedPlay* director = gm ? gm->PlayDirector.Get() : nullptr;
    if (!director) return false;
    return director->TurnCounter > AfterDirectedTurn ||
           (director->TurnCounter == AfterDirectedTurn && !gm->WaitingOnPlayer);
}

void TrapScript::Watch() {
    if (AfterDirectedTurn > 0) {
        if (!DirectedTurnTaken() || RosterTooLarge()) return;
        // Run waits for the turn's action before the first step begins.
        Activated = true;
        HoldGame(GM.Get(), objectRef());
        return;
    }
    const ObjectRef arrived = NewOccupant(Tile.Get(), currentOccupant);
    if (!arrived || !arrived->CompareTag(TagToActivate)) return;
    // Too many units for this script: stay armed and look again when the occupant changes.
    if (RosterTooLarge()) return;
    Activated = true;
    HoldGame(GM.Get(), objectRef());
}

void TrapScript::Run() {
    GameMaster* gm = GM.Get();
    // Wait for the unit that fired the trigger, and for any action an effect starts.
    if (gm)
        if (const UnitAction* action = gm->unitAction.Get(); action && !action->IsComplete) return;
    if (NoMoreChildren()) {
        ReleaseGame(gm, objectRef());
        scene().Destroy(objectRef());
        return;
    }
    if (!childScript) GetChildScript();
    TrapEffect* effect = childScript.Get();
    if (!effect) return;
    if (effect->TrapComplete()) {
        childScript = nullptr;
        scene().Destroy(effect->objectRef());
    }
}

ObjectRef TrapScript::FirstChild() const {
    // A finished child is gone only at the end of its frame; it no longer counts.
    for (const ObjectRef& child : object().Children())
        if (child && !child->IsDestroyScheduled()) return child;
    return {};
}

bool TrapScript::NoMoreChildren() const {
    return !FirstChild();
}

void TrapScript::GetChildScript() {
    ObjectRef child = FirstChild();
    TrapEffect* chosen = nullptr;
    for (const auto& c : child->Components())
        if (auto* effect = dynamic_cast<TrapEffect*>(c.get()))
            if (!chosen || effect->LookupOrder() < chosen->LookupOrder()) chosen = effect;
    if (!chosen) {
        // A child without an effect would hold the game for ever: it is passed over.
        scene().Destroy(child);
        return;
    }
    childScript = chosen;
    TrapStart start;
    start.gm = GM.Get();
    start.triggeredUnit = currentOccupant ? currentOccupant->GetComponent<UnitScript>() : nullptr;
    chosen->BeginTrap(start);
}

void TrapScript::Describe(ComponentType& type) {
    type.Field("GM", &TrapScript::GM)
        .Field("Tile", &TrapScript::Tile)
        .Field("TagToActivate", &TrapScript::TagToActivate)
        .Field("AfterDirectedTurn", &TrapScript::AfterDirectedTurn)
        .Field("TrigIfMenLessThan", &TrapScript::TrigIfMenLessThan)
        .Field("TrigIfMenMoreThan", &TrapScript::TrigIfMenMoreThan);
}

void WaterTrap::Update() {
    if (Activated) {
        Flood();
        return;
    }
    const ObjectRef arrived = NewOccupant(Tile.Get(), currentOccupant);
    if (!arrived || !arrived->CompareTag(TagToActivate)) return;
    Activated = true;
    HoldGame(GM.Get(), objectRef());
}

void WaterTrap::Flood() {
    if (TileScript* tile = Tile.Get()) {
        tile->IsWalkable = false;
        tile->IsWater = true;
        if (auto* r = tile->object().GetComponent<SpriteRenderer>(); r && WaterSprite)
            r->sprite = WaterSprite;
    }
    if (currentOccupant)
        if (auto* unit = currentOccupant->GetComponent<UnitScript>()) unit->ChangePose("drown");
    ReleaseGame(GM.Get(), objectRef());
    scene().Destroy(objectRef());
}

void WaterTrap::Describe(ComponentType& type) {
    type.Field("GM", &WaterTrap::GM)
        .Field("Tile", &WaterTrap::Tile)
        .Field("TagToActivate", &WaterTrap::TagToActivate)
        .Field("WaterSprite", &WaterTrap::WaterSprite);
}

}  // namespace vl
