/*
 * Brings a unit onto a tile after a countdown. The trap effect creates a marker beside the target
 * tile, copies its own settings onto it and registers it with the game master. From then on the
 * marker's Update only blinks; the countdown moves when Tick is called from outside. The Tick that
 * reaches zero creates the unit and holds the game, and Update then walks the unit in until End
 * releases that hold.
 */
#include "events/ReinforceSpawn.hpp"

#include "ai/EnemyAI.hpp"
#include "board/SimpleBoard.hpp"
#include "events/TrapScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

// Both offsets lie on one line through the tile, so the unit walks in past its marker. With "E"
// and a tile at (2, 1), the marker stands at (2.3, 0.85) and the unit starts at (2.5, 0.75).
ArrivalSide ArrivalSideOf(const std::string& direction) {
    if (direction == "N") return {{0.3f, 0.15f}, true, {1, 1, 1}, {0.5f, 0.25f}};
    if (direction == "S") return {{-0.3f, -0.15f}, true, {-1, -1, 1}, {-0.5f, -0.25f}};
    if (direction == "W") return {{-0.3f, 0.15f}, true, {-1, 1, 1}, {-0.5f, 0.25f}};
    if (direction == "E") return {{0.3f, -0.15f}, true, {1, -1, 1}, {0.5f, -0.25f}};
    return {};
}

void ReinforceTrap::BeginTrap(const TrapStart& start) {
    GM = start.gm;
    TileScript* target = AmbushTile.Get();
    if (!ReinforcePrefab || !target) return;
    const ArrivalSide side = ArrivalSideOf(Direction);
    ObjectRef marker =
        scene().Instantiate(*ReinforcePrefab, Vec3(target->object().Position().xy() + side.markerOffset));
    auto* rspawn = marker->GetComponent<ReinforceSpawn>();
    if (!rspawn) return;
    rspawn->unitClass = UnitClass;
    rspawn->unitTag = UnitTag;
    rspawn->tile = target;
    rspawn->NumOfTurns = NumOfTurns;
    rspawn->Direction = Direction;
    rspawn->Power = Power;
    rspawn->personality = personality;
    if (side.mirrored) marker->SetLocalScale(side.markerScale);
    if (GameMaster* gm = GM.Get()) gm->AddReinforcements(*rspawn);
}

// GM is not a field here because BeginTrap takes it from the trigger that starts the effect.
void ReinforceTrap::Describe(ComponentType& type) {
    type.Field("Power", &ReinforceTrap::Power)
        .Field("UnitClass", &ReinforceTrap::UnitClass)
        .Field("UnitTag", &ReinforceTrap::UnitTag)
        .Field("personality", &ReinforceTrap::personality)
        .Field("AmbushTile", &ReinforceTrap::AmbushTile)
        .Field("Direction", &ReinforceTrap::Direction)
        .Field("NumOfTurns", &ReinforceTrap::NumOfTurns)
        .Field("ReinforcePrefab", &ReinforceTrap::ReinforcePrefab);
}

void ReinforceSpawn::Start() {
    myRenderer = object().GetComponent<SpriteRenderer>();
}

void ReinforceSpawn::Update() {
    if (ended_) return;
    if (created_)
        Arrive();
    else
        Blink();
}

// Alpha flips between 0 and 1 each time flashTime has passed, so 0.5 gives one full blink a
// second.
void ReinforceSpawn::Blink() {
    timer += engine().time().deltaTime;
    if (timer < flashTime) return;
    timer = 0;
    if (SpriteRenderer* r = myRenderer.Get()) r->color = {1, 1, 1, r->color.a == 0 ? 1.0f : 0.0f};
}

// A count of 2 returns on the first call and brings the unit on the second. Later calls go below
// zero and return, so only one unit is made; the count has to start at 1 or more.
void ReinforceSpawn::Tick(GameMaster& gameMaster) {
    if (--NumOfTurns != 0) return;
    GM = &gameMaster;
    if (SpriteRenderer* r = myRenderer.Get()) r->color = {1, 1, 1, 0};
    TileScript* target = tile.Get();
    if (!UnitPrefab || !target) return;
    const Vec2 start = target->object().Position().xy() + ArrivalSideOf(Direction).unitOffset;
    ObjectRef o = scene().Instantiate(*UnitPrefab, Vec3(start), scene().Find("Viri"));
    unit = ComponentOf<UnitScript>(o);
    UnitScript* u = unit.Get();
    if (!u) return;
    created_ = true;
    u->SetStr(Power);
    o->SetTag(unitTag);  // before the class, whose sheet depends on the side
    u->unitClass = unitClass;
    u->ChangeClass(unitClass);
    if (auto* ai = o->GetComponent<EnemyAI>()) ai->personality = personality;
    if (unitTag == "EnemyUnit")
        gameMaster.AddEnemyUnitToTurnList(*u);
    else if (unitTag == "PlayerUnit")
        gameMaster.AddUnitToTurnList(*u);
    // Taken only once the unit exists, because Arrive, which leads to the release, runs only after
    // created_ is set.
    HoldGame(&gameMaster, objectRef());
}

// Runs every frame and looks at the occupant afresh, so a tile that fills up while the unit is
// walking still changes the outcome.
void ReinforceSpawn::Arrive() {
    UnitScript* u = unit.Get();
    TileScript* target = tile.Get();
    GameMaster* gm = GM.Get();
    if (!u || !target || !gm) {
        End();
        return;
    }
    SceneObject& o = u->object();
    if (!target->Occupant) {
        const Vec3 dest = target->object().Position();
        const Vec2 at = MoveTowards(o.Position().xy(), dest.xy(), 2 * engine().time().deltaTime);
        o.SetPosition(Vec3(at));
        // Close enough counts as there; the unit is then set exactly on the tile before the board
        // takes it.
        if (Distance(at, dest.xy()) > 0.01f) return;
        o.SetPosition(dest);
        if (SimpleBoard* board = gm->Board.Get()) board->PlacePieceOnBoard(o.Ref());
        End();
        return;
    }
    if (target->Occupant->CompareTag(o.Tag())) {
        engine().log().Write("Unit was blocked.");
        scene().Destroy(o.Ref());
        End();
        return;
    }
    UnitAction* action = gm->unitAction.Get();
    // Another action is still running: try again next frame, with the game still held.
    if (action && !action->IsComplete) return;
    if (action) action->Begin(*u, *target);
    End();
}

void ReinforceSpawn::End() {
    ended_ = true;
    ReleaseGame(GM.Get(), objectRef());
}

void ReinforceSpawn::Describe(ComponentType& type) {
    type.Field("UnitPrefab", &ReinforceSpawn::UnitPrefab)
        .Field("Power", &ReinforceSpawn::Power)
        .Field("unitClass", &ReinforceSpawn::unitClass)
        .Field("unitTag", &ReinforceSpawn::unitTag)
        .Field("personality", &ReinforceSpawn::personality)
        .Field("NumOfTurns", &ReinforceSpawn::NumOfTurns)
        .Field("Direction", &ReinforceSpawn::Direction)
        .Field("flashTime", &ReinforceSpawn::flashTime);
}

}  // namespace vl
