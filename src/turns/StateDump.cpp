/*
 * Builds one ordered JSON object from the running scene: the turn controller's flags, a flat list
 * of tiles, the tagged pieces and the two turn lists. DumpState finds the controller and the
 * board, then lets one helper build each part. The parts are tied together by serial number: a
 * tile's occupant, a piece's id and a turn list entry for the same object carry the same value. A
 * scene without a controller or board still gives a dump, with nulls or empty lists in their
 * places.
 */
#include "turns/StateDump.hpp"

#include "ai/EnemyAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "turns/GameMaster.hpp"
#include "units/ActionRunner.hpp"
#include "units/GameAction.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

using nlohmann::ordered_json;

// A controller whose board reference is empty also falls back to the scene search. The flag
// applies to both searches, but a board taken from the controller is not tested for being active.
SimpleBoard* SceneBoard(const Scene& scene, bool includeInactive) {
    const GameMaster* gm = scene.FindObjectOfType<GameMaster>(includeInactive);
    return gm && gm->Board ? gm->Board.Get() : scene.FindObjectOfType<SimpleBoard>(includeInactive);
}

ordered_json PieceId(const ObjectRef& object) {
    const SceneObject* o = object.Get();
    // Both branches are wrapped because a number and nullptr have no common type for the
    // conditional.
    return o ? ordered_json(o->Serial()) : ordered_json(nullptr);
}

namespace {

const char* PersonalityWord(Personality p) {
    // A linear search of the word table; a value that has no entry there comes out as "None".
    for (const auto& [value, word] : EnumWords<Personality>::kWords)
        if (value == p) return word;
    return "None";
}

const char* const kPieceTags[] = {"PlayerUnit", "EnemyUnit", "NeutralUnit", "Queen", "Doodad", "Powerup"};

ordered_json DumpGameMaster(const GameMaster& gm) {
    ordered_json j;
    j["phase"] = gm.WhoseTurn;
    j["curUnitInd"] = gm.curUnitInd;
    j["paused"] = gm.IsPaused;
    j["waitingOnPlayer"] = gm.WaitingOnPlayer;
    j["waitingOn"] = gm.WaitingOn.size();
    const UnitAction* u = gm.unitAction.Get();
    const GameAction* g = gm.gameAction.Get();
    // A missing runner counts as complete, so a reader waiting for both flags is not held up by
    // it.
    j["unitActionComplete"] = u ? u->IsComplete : true;
    j["gameActionComplete"] = g ? g->IsComplete : true;
    j["finishShown"] = gm.FinishButtonShown;
    j["fastFinish"] = gm.FastFinish;
    // Without a cursor cell the key is left out altogether, not written as null.
    if (const std::optional<Cell> cursor = gm.CursorCell()) j["cursor"] = {cursor->x, cursor->y};
    return j;
}

// The entry for (x, y) sits at index x * kBoardSize + y. Missing tiles still get an entry, with
// null in all fields but the coordinates, so the indexes hold even without a board.
ordered_json DumpTiles(const SimpleBoard* board) {
    ordered_json tiles = ordered_json::array();
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            ordered_json t;
            t["x"] = x;
            t["y"] = y;
            const TileScript* tile = board ? board->Tiles[x][y].Get() : nullptr;
            t["walkable"] = tile ? ordered_json(tile->IsWalkable) : ordered_json(nullptr);
            t["water"] = tile ? ordered_json(tile->IsWater) : ordered_json(nullptr);
            t["camp"] = tile ? ordered_json(tile->IsCamp) : ordered_json(nullptr);
            t["selectable"] = tile ? ordered_json(tile->IsSelectable) : ordered_json(nullptr);
            std::string shown = tile ? tile->ShownHighlight() : "";
            t["highlight"] = shown.empty() ? ordered_json(nullptr) : ordered_json(shown);
            t["occupant"] = tile ? PieceId(tile->Occupant) : ordered_json(nullptr);
            tiles.push_back(std::move(t));
        }
    return tiles;
}

ordered_json DumpPiece(const SceneObject& o) {
    ordered_json p;
    p["id"] = o.Serial();
    p["name"] = o.Name();
    p["tag"] = o.Tag();
    p["active"] = o.ActiveInHierarchy();
    const Vec3 pos = o.Position();
    p["pos"] = {pos.x, pos.y};
    const Vec2 b = WorldToBoard(pos.xy());
    // The range is tested before the casts, since a cast drops the fraction: -0.5 would become 0
    // and pass for a cell on the board.
    if (b.x < 0 || b.x >= kBoardSize || b.y < 0 || b.y >= kBoardSize)
        p["cell"] = nullptr;
    else
        p["cell"] = {static_cast<int>(b.x), static_cast<int>(b.y)};
    if (const auto* unit = o.GetComponent<UnitScript>()) {
        p["class"] = unit->unitClass;
        p["str"] = unit->Str;
        p["maxStr"] = unit->MaxStr;
        p["statuses"] = unit->Statuses;
        p["pose"] = unit->LastPose;
        // Null here means the unit has no EnemyAI, which differs from the word "None" for one that
        // has it.
        const auto* ai = o.GetComponent<EnemyAI>();
        p["personality"] = ai ? ordered_json(PersonalityWord(ai->personality)) : ordered_json(nullptr);
    }
    return p;
}

// Keeps the list's order. A unit whose object is gone leaves a null, so the entries after it keep
// their index.
ordered_json DumpTurnList(const std::vector<Ref<UnitScript>>& units) {
    ordered_json ids = ordered_json::array();
    for (const Ref<UnitScript>& u : units)
        ids.push_back(PieceId(u.Object()));
    return ids;
}

}  // namespace

ordered_json DumpState(Engine& engine) {
    Scene& scene = engine.scene();
    ordered_json j;
    j["scene"] = scene.Name();
    j["frame"] = engine.time().sceneFrame;
    const GameMaster* gm = scene.FindObjectOfType<GameMaster>(true);
    if (gm) j["gm"] = DumpGameMaster(*gm);
    const SimpleBoard* board = SceneBoard(scene, true);
    j["tiles"] = DumpTiles(board);
    ordered_json pieces = ordered_json::array();
    scene.ForEachObject([&](SceneObject& o) {
        for (const char* tag : kPieceTags)
            if (o.CompareTag(tag)) {
                pieces.push_back(DumpPiece(o));
                // One matching tag is enough; stopping here keeps an object from being listed
                // twice.
                break;
            }
    });
    j["pieces"] = std::move(pieces);
    ordered_json turns;
    // Both keys are written even without a controller, as empty arrays, unlike "gm", which is then
    // absent.
    turns["player"] = gm ? DumpTurnList(gm->PlayerUnits) : ordered_json::array();
    turns["enemy"] = gm ? DumpTurnList(gm->EnemyUnits) : ordered_json::array();
    j["turns"] = std::move(turns);
    return j;
}

}  // namespace vl
