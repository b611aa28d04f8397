/*
 * Carries out the trigger effects that change a map in play: units arrive, move, change or die,
 * tiles are altered, and sounds or music start. BeginTrap settles the target and does what can be
 * done at once; TrapComplete does work that spans frames and returns true when the trigger may go
 * on. What BeginTrap finds is kept in fields for TrapComplete, so the order of the two matters.
 * Several effects can name their target by a tile, whose occupant is looked up only when the
 * effect begins, so it is whoever stands there by then.
 */
#include "events/Effects.hpp"

#include "ai/EnemyAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "rules/UnitClasses.hpp"
#include "state/Stage.hpp"
#include "turns/GameMaster.hpp"
#include "units/TurnEffect.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

SimpleBoard* BoardOf(const GameMaster* gm) {
    return gm ? gm->Board.Get() : nullptr;
}

// Null for no tile, an empty tile, or an occupant that is not a unit.
UnitScript* UnitOn(const TileScript* tile) {
    SceneObject* o = tile ? tile->Occupant.Get() : nullptr;
    return o ? o->GetComponent<UnitScript>() : nullptr;
}

// One frame of a straight slide at z = 0; true once the object stands exactly on the point.
bool SlideToward(SceneObject& o, Vec2 dest, float step, float arrivalZ = 0) {
    const Vec2 at = o.Position().xy();
    // Arrival is noticed on the call after the last move. An object 1 unit away with a step of 0.5
    // moves twice, and the third call sets it on the exact point, gives it arrivalZ and returns
    // true.
    if (Distance(at, dest) <= 0.01f) {
        o.SetPosition({dest.x, dest.y, arrivalZ});
        return true;
    }
    o.SetPosition(Vec3(MoveTowards(at, dest, step)));
    return false;
}

// Kills a unit after a delay and frees its tile at once.
void KillUnit(UnitScript& unit, float delay, SimpleBoard* board) {
    unit.CommitSepuku(delay);
    if (board) board->RemovePieceFromBoard(unit.objectRef());
}

}  // namespace

void SpawnTrap::BeginTrap(const TrapStart& start) {
    GM = start.gm;
    // A start tile takes precedence over a StartPoint set directly.
    if (TileScript* from = StartTile.Get()) StartPoint = from->object().Position().xy();
    if (!PrefabUnit) return;
    ObjectRef o = scene().Instantiate(*PrefabUnit, Vec3(StartPoint), scene().FindWithTag("ViriGroup"));
    unit = ComponentOf<UnitScript>(o);
    UnitScript* u = unit.Get();
    if (!u) return;
    // The start step comes first: its class change would drop a stun given before it.
    scene().RunStarts();
    u->SetStr(Power);
    if (GameMaster* gm = GM.Get()) gm->AddUnitToTurnList(*u);
    if (StartStunned) u->AddTurnEffect(std::make_unique<EffStunned>(*u));
    TileScript* target = SpawnTile.Get();
    // Only a piece with the new unit's own tag sends it to another tile. If the other side holds
    // the tile, the target stays and the action begins against an occupied tile.
    SimpleBoard* board = BoardOf(GM.Get());
    if (target && target->Occupant && target->Occupant->CompareTag(o->Tag()))
        target = board ? board->NearestEmptyTile(*target) : nullptr;
    if (!target) {
        // Every tile around is held by the new unit's own side: it has nowhere to go.
        engine().log().Write("Unit was blocked.");
        scene().Destroy(o);
        unit = nullptr;
        return;
    }
    // Keeps the field in step with the tile really used, which may be the nearest empty one.
    SpawnTile = target;
    if (GameMaster* gm = GM.Get())
        if (UnitAction* action = gm->unitAction.Get()) action->Begin(*u, *target);
}

bool SpawnTrap::TrapComplete() {
    const GameMaster* gm = GM.Get();
    const UnitAction* action = gm ? gm->unitAction.Get() : nullptr;
    // The arrival is played by the game master's shared UnitAction, so its end is the end of this
    // effect. With no game master or no action there is nothing to wait for.
    return !action || action->IsComplete;
}

void SpawnTrap::Describe(ComponentType& type) {
    type.Field("PrefabUnit", &SpawnTrap::PrefabUnit)
        .Field("Power", &SpawnTrap::Power)
        .Field("SpawnTile", &SpawnTrap::SpawnTile)
        .Field("StartTile", &SpawnTrap::StartTile)
        .Field("StartPoint", &SpawnTrap::StartPoint)
        .Field("StartStunned", &SpawnTrap::StartStunned);
}

// Hides the unit until the ambush. Only renderers that were on are noted, so BeginTrap brings back
// just these and leaves alone any that were already off.
void AmbushTrap::Start() {
    if (SceneObject* o = HiddenUnit.Get())
        for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true))
            if (r->enabled) {
                r->enabled = false;
                unseen_.push_back(r);
            }
}

void AmbushTrap::BeginTrap(const TrapStart& start) {
    GM = start.gm;
    TileScript* target = AmbushTile.Get();
    // Unlike a spawned unit, a hidden one gives way to any occupant, whatever its tag, since it is
    // placed on the tile without a fight.
    if (target && target->Occupant) {
        SimpleBoard* board = BoardOf(GM.Get());
        target = board ? board->NearestEmptyTile(*target) : nullptr;
        if (!target) {
            // Surrounded: the ambush is called off and the unit stays hidden.
            engine().log().Write("Unit was blocked.");
            // Returning here leaves uScript unset, so TrapComplete finds no unit and ends the
            // effect at once.
            HiddenUnit = nullptr;
            return;
        }
        AmbushTile = target;
    }
    uScript = ComponentOf<UnitScript>(HiddenUnit);
    UnitScript* u = uScript.Get();
    if (!u) return;
    for (const Ref<SpriteRenderer>& r : unseen_)
        if (SpriteRenderer* shown = r.Get()) shown->enabled = true;
    unseen_.clear();
    u->SetStr(Power);
    u->ChangePose("charge");
    // Set before the unit joins the turn list, so that it is added under its new tag.
    u->object().SetTag(UnitTag);
    if (GameMaster* gm = GM.Get()) gm->AddUnitToTurnList(*u);
    if (StartStunned) u->AddTurnEffect(std::make_unique<EffStunned>(*u));
    if (AudioSource* sound = MySoundEff.Get()) sound->Play();
}

bool AmbushTrap::TrapComplete() {
    UnitScript* u = uScript.Get();
    TileScript* tile = AmbushTile.Get();
    if (!u || !tile) return true;
    SceneObject& o = u->object();
    const Vec3 dest = tile->object().Position();
    // Slides at 3 units a second, so a tile 3 units away takes about one second.
    if (!SlideToward(o, dest.xy(), 3 * FrameTime(), dest.z)) return false;
    // Called only after the slide: it is handed the piece without a tile, and by now the piece
    // stands exactly on the tile's position.
    if (SimpleBoard* board = BoardOf(GM.Get())) board->PlacePieceOnBoard(o.Ref());
    u->ChangePose("idle");
    if (ObjectRef overlay = o.Child(1)) overlay->SetActive(true);
    return true;
}

void AmbushTrap::Describe(ComponentType& type) {
    type.Field("HiddenUnit", &AmbushTrap::HiddenUnit)
        .Field("Power", &AmbushTrap::Power)
        .Field("UnitTag", &AmbushTrap::UnitTag)
        .Field("AmbushTile", &AmbushTrap::AmbushTile)
        .Field("StartStunned", &AmbushTrap::StartStunned)
        .Field("MySoundEff", &AmbushTrap::MySoundEff);
}

// All three terrain flags are overwritten on each tile, so a flag meant to stay must be set again
// in the effect. The picture is kept when no NewSprite is given.
void AlterTileTrap::BeginTrap(const TrapStart&) {
    for (const Ref<TileScript>& t : tiles) {
        TileScript* tile = t.Get();
        if (!tile) continue;
        if (NewSprite)
            if (auto* r = tile->object().GetComponent<SpriteRenderer>()) r->sprite = NewSprite;
        tile->IsWalkable = IsWalkable;
        tile->IsWater = IsWater;
        tile->IsCamp = IsCamp;
    }
}

void AlterTileTrap::Describe(ComponentType& type) {
    type.Field("tiles", &AlterTileTrap::tiles)
        .Field("IsWalkable", &AlterTileTrap::IsWalkable)
        .Field("IsWater", &AlterTileTrap::IsWater)
        .Field("IsCamp", &AlterTileTrap::IsCamp)
        .Field("NewSprite", &AlterTileTrap::NewSprite);
}

void MoveObjectTrap::BeginTrap(const TrapStart&) {
    // An occupant found here replaces obj; an empty tile leaves obj as it was set.
    if (const TileScript* tile = UnitAtTile.Get(); tile && tile->Occupant) obj = tile->Occupant;
    SceneObject* o = obj.Get();
    objRenderer = o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// The draw order follows y after each step: y 1 gives 2 and y -1 gives 10, so lower pieces are
// drawn in front. Fractions are cut off towards zero.
bool MoveObjectTrap::TrapComplete() {
    SceneObject* o = obj.Get();
    if (!o) return true;
    const bool arrived = SlideToward(*o, NewPosition, Speed * FrameTime());
    // Drawn in front of what stands higher on the screen, as a walking unit is.
    if (SpriteRenderer* r = objRenderer.Get()) r->sortingOrder = static_cast<int>(6 - 4 * o->Position().y);
    return arrived;
}

void MoveObjectTrap::Describe(ComponentType& type) {
    type.Field("obj", &MoveObjectTrap::obj)
        .Field("UnitAtTile", &MoveObjectTrap::UnitAtTile)
        .Field("NewPosition", &MoveObjectTrap::NewPosition)
        .Field("Speed", &MoveObjectTrap::Speed);
}

void KillUnitTrap::BeginTrap(const TrapStart& start) {
    // Here a unit set directly wins, and the tile is asked only when there is none.
    if (!unit && tile) unit = UnitOn(tile.Get());
    if (UnitScript* u = unit.Get()) KillUnit(*u, Delay, BoardOf(start.gm));
}

void KillUnitTrap::Describe(ComponentType& type) {
    type.Field("unit", &KillUnitTrap::unit)
        .Field("tile", &KillUnitTrap::tile)
        .Field("Delay", &KillUnitTrap::Delay);
}

// Objects with the tag but no UnitScript are passed over, and so are units whose class is marked
// as spared.
void KillAllEnemiesTrap::BeginTrap(const TrapStart& start) {
    for (ObjectRef o : scene().FindAllWithTag(TagToKill))
        if (auto* u = o->GetComponent<UnitScript>(); u && !UnitClassOf(u->unitClass).sparedByMassKills)
            KillUnit(*u, Delay, BoardOf(start.gm));
}

void KillAllEnemiesTrap::Describe(ComponentType& type) {
    type.Field("TagToKill", &KillAllEnemiesTrap::TagToKill).Field("Delay", &KillAllEnemiesTrap::Delay);
}

void ChangeSpriteTrap::BeginTrap(const TrapStart&) {
    if (SpriteRenderer* r = spRenderer.Get()) r->sprite = NewSprite;
}

void ChangeSpriteTrap::Describe(ComponentType& type) {
    type.Field("spRenderer", &ChangeSpriteTrap::spRenderer).Field("NewSprite", &ChangeSpriteTrap::NewSprite);
}

void DestroyObjectTrap::BeginTrap(const TrapStart& start) {
    GM = start.gm;
    // Chosen before the delay starts, so a piece that steps onto the tile while the timer runs is
    // not the one removed.
    if (const TileScript* tile = UnitOnTile.Get(); tile && tile->Occupant) ObjToDestroy = tile->Occupant;
}

bool DestroyObjectTrap::TrapComplete() {
    // Nothing to destroy, or it went away during the delay: finish without waiting further.
    if (!ObjToDestroy) return true;
    Timer += FrameTime();
    if (Timer < Delay) return false;
    // The tile is found and cleared while the piece still exists, so it does not go on naming a
    // destroyed object.
    if (SimpleBoard* board = BoardOf(GM.Get()))
        if (TileScript* tile = board->TileFromPiece(ObjToDestroy)) tile->Occupant = nullptr;
    scene().Destroy(ObjToDestroy);
    return true;
}

void DestroyObjectTrap::Describe(ComponentType& type) {
    type.Field("ObjToDestroy", &DestroyObjectTrap::ObjToDestroy)
        .Field("UnitOnTile", &DestroyObjectTrap::UnitOnTile)
        .Field("Delay", &DestroyObjectTrap::Delay);
}

bool DelayTrap::TrapComplete() {
    // With a DelayTime of 1 and frames of 0.25 seconds, the fourth call returns true; a DelayTime
    // of 0 ends on the first.
    Timer += FrameTime();
    return Timer >= DelayTime;
}

void DelayTrap::Describe(ComponentType& type) {
    type.Field("DelayTime", &DelayTrap::DelayTime);
}

void ChangeUnitTrap::BeginTrap(const TrapStart&) {
    // An occupant without an EnemyAI is ignored, and enemyUnit keeps the value it was given.
    if (const TileScript* tile = UnitFromTile.Get(); tile && tile->Occupant)
        if (auto* ai = tile->Occupant->GetComponent<EnemyAI>()) enemyUnit = ai;
}

bool ChangeUnitTrap::TrapComplete() {
    // The new personality is set on the first call, which also ends the effect; with no enemy it
    // just ends.
    if (EnemyAI* ai = enemyUnit.Get()) ai->personality = NewPersonality;
    return true;
}

void ChangeUnitTrap::Describe(ComponentType& type) {
    type.Field("enemyUnit", &ChangeUnitTrap::enemyUnit)
        .Field("UnitFromTile", &ChangeUnitTrap::UnitFromTile)
        .Field("NewPersonality", &ChangeUnitTrap::NewPersonality);
}

void PlaySoundTrig::BeginTrap(const TrapStart&) {
    // The prefab is dereferenced below, so an effect without one stops here and plays nothing.
    if (!SoundEffObj) return;
    ObjectRef o = scene().Instantiate(*SoundEffObj, Vec3{0, 0, 0});
    if (auto* source = o->GetComponentInChildren<AudioSource>()) source->Play();
}

void PlaySoundTrig::Describe(ComponentType& type) {
    type.Field("SoundEffObj", &PlaySoundTrig::SoundEffObj);
}

bool PlayMusicTrig::TrapComplete() {
    // Goes through the stage; where there is none, the music stays as it is and the trigger still
    // moves on.
    if (Stage* stage = Stage::Of(scene())) stage->PlayMusic(scene(), TrackToPlay);
    return true;
}

void PlayMusicTrig::Describe(ComponentType& type) {
    type.Field("TrackToPlay", &PlayMusicTrig::TrackToPlay);
}

}  // namespace vl
