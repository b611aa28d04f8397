/*
 * Two steps that put a new object into the scene when they are built and then wait for it to
 * arrive. The enemy is moved by its own step's polls, while the missile moves in its own Update
 * and its step only watches the Arrived flag. If the template is missing, the constructor logs it
 * and leaves the references empty, and the first poll then reports completion.
 */
#include "units/ActSpawnEnemy.hpp"

#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"

namespace vl {

ActSpawnEnemy::ActSpawnEnemy(std::string prefabName_, TileScript& spawnTile_, TileScript* fromTile_,
                             std::int32_t power_, TurnCycle& gm_)
    : prefabName(std::move(prefabName_)),
      gm(&gm_),
      spawnTile(&spawnTile_),
      fromTile(fromTile_),
      power(power_) {
    Engine& engine = gm_.engine();
    Scene& scene = gm_.scene();
    prefabUnit = engine.resources().Template("Prefabs/Enemies/" + prefabName);
    ObjectRef group = scene.FindWithTag("ViriGroup");
    const Vec2 target = spawnTile_.object().Position().xy();
    // Without a start tile the enemy begins one unit above its target: for a tile at (3, 2) that
    // is (3, 3).
    const Vec2 start = fromTile_ ? fromTile_->object().Position().xy() : Vec2{target.x, target.y + 1};
    if (!prefabUnit) engine.log().Write("prefabUnit is null");
    if (!group) engine.log().Write("viriGroup is null");
    if (!prefabUnit) return;
    ObjectRef spawned = scene.Instantiate(*prefabUnit, Vec3(start), group);
    unit = ComponentOf<UnitScript>(spawned);
    if (UnitScript* u = unit.Get()) u->FacePoint(target);
}

bool ActSpawnEnemy::IsComplete() {
    UnitScript* u = unit.Get();
    TileScript* tile = spawnTile.Get();
    // If the unit or the tile is gone, the step ends without registering anything, so the queue
    // does not wait forever.
    if (!u || !tile) return true;
    SceneObject& o = u->object();
    const Vec3 dest = tile->object().Position();
    const Vec2 at = o.Position().xy();
    if (Distance(at, dest.xy()) <= 0.01f) {
        o.SetPosition(dest);
        if (TurnCycle* master = gm.Get()) {
            // The board and the turn list learn of the enemy only on arrival, after it has been
            // snapped to the tile's exact position.
            if (SimpleBoard* board = master->PlayBoard()) board->PlacePieceOnBoard(o.Ref());
            master->AddEnemyUnitToTurnList(*u);
        }
        return true;
    }
    // Walks 2.5 units per second whatever the frame rate, so the one-unit drop takes about 0.4
    // seconds.
    o.SetPosition(Vec3(MoveTowards(at, dest.xy(), 2.5f * u->engine().time().deltaTime)));
    return false;
}

ActShootMissile::ActShootMissile(Vec2 startLoc_, Vec2 targetLoc_, Engine& engine)
    : startLoc(startLoc_), targetLoc(targetLoc_) {
    const ObjectTemplate* prefab = engine.resources().Template("Prefabs/Units/Missile");
    ObjectRef group = engine.scene().FindWithTag("ViriGroup");
    if (!prefab) engine.log().Write("missile is null");
    if (!group) engine.log().Write("viriGroup is null");
    if (!prefab) return;
    missile = engine.scene().Instantiate(*prefab, Vec3(startLoc), group);
    missileScript = ComponentOf<MissileScript>(missile);
    if (MissileScript* m = missileScript.Get()) {
        // The flight has to be set first, because FaceTarget works out its angle from the two
        // stored points.
        m->SetFlight(startLoc, targetLoc);
        m->FaceTarget();
    }
}

bool ActShootMissile::IsComplete() {
    MissileScript* m = missileScript.Get();
    // A missile that never came into being, or was removed by someone else, has nothing to wait for.
    if (m && !m->Arrived) return false;
    if (missile) missile->scene().Destroy(missile);
    return true;
}

}  // namespace vl
