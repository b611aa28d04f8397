// What a player's unit may do this turn: its moves, the enemies it may strike or shoot, and
// holding its own tile, shown as highlights on selectable tiles.
#include <span>

#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/scene/SceneObject.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// One candidate of a pattern. A ray also tries twice the offset when the first tile lets it pass.
struct PatternStep {
    // Offsets in cells from the unit. With {0, 1, true}, a unit at (3, 3) tries (3, 4) and, if
    // that lets it pass, (3, 5); without ray it tries (3, 4) alone.
    int dx, dy;
    bool ray = false;
};

constexpr PatternStep kOrthogonalSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr PatternStep kOrthogonalRays[] = {{0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true}};
constexpr PatternStep kNeighbours[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr PatternStep kDuelist[] = {{-1, 1, true}, {1, 1, true},  {-1, -1, true}, {1, -1, true},
                                    {0, 1, true},  {0, -1, true}, {-1, 0, true},  {1, 0, true}};
constexpr PatternStep kPriest[] = {{-1, 1},      {1, 1},        {-1, -1},     {1, -1},
                                   {0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true}};
// The eight neighbours and the eight leaps two-and-one, each on its own: a leap passes over anything.
constexpr PatternStep kDragoon[] = {{-1, 1}, {1, 1},  {-1, -1}, {1, -1}, {-1, 2}, {1, 2},
                                    {-2, 1}, {0, 1},  {2, 1},   {-1, 0}, {1, 0},  {-2, -1},
                                    {0, -1}, {2, -1}, {-1, -2}, {1, -2}};
constexpr PatternStep kInquisitor[] = {{0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true},
                                       {1, 1},       {1, -1},       {-1, -1},     {-1, 1}};

// The eight lines of fire, in the order they are traced.
constexpr int kFireLines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// A class not named here gets an empty span, so a free turn on dry ground offers it just its own
// tile. The spans view constant arrays and stay valid after the call.
std::span<const PatternStep> PlayerPattern(const std::string& unitClass) {
    if (unitClass == "civilian" || unitClass == "pilgrim") return kOrthogonalSteps;
    if (unitClass == "knight") return kOrthogonalRays;
    if (unitClass == "duelist") return kDuelist;
    if (unitClass == "priest") return kPriest;
    if (unitClass == "ranger") return kNeighbours;
    if (unitClass == "dragoon") return kDragoon;
    if (unitClass == "inquisitor") return kInquisitor;
    return {};
}

// Directed play outlines fewer classes than a free turn offers.
std::span<const PatternStep> OutlinePattern(const std::string& unitClass) {
    // A pilgrim, duelist, priest or inquisitor falls through to the empty span, which leaves its
    // own tile and the allowed tile as the marks on dry ground.
    if (unitClass == "civilian") return kOrthogonalSteps;
    if (unitClass == "knight") return kOrthogonalRays;
    if (unitClass == "ranger") return kNeighbours;
    if (unitClass == "dragoon") return kDragoon;
    return {};
}

template <class Mark>
void Trace(std::span<const PatternStep> steps, Vec2 from, Mark&& mark) {
    for (const PatternStep& s : steps) {
        const Vec2 first{from.x + s.dx, from.y + s.dy};
        // The call to mark must come first in the condition: it does the marking, and a plain step
        // needs it as much as a ray does. The answer for the second tile is dropped because no ray
        // goes further.
        if (mark(first) && s.ray) mark(Vec2{from.x + 2 * s.dx, from.y + 2 * s.dy});
    }
}

bool HasTag(const TileScript& tile, const char* tag) {
    const SceneObject* occupant = tile.Occupant.Get();
    return occupant && occupant->CompareTag(tag);
}

}  // namespace

TileScript* SimpleBoard::TileAt(Vec2 pos) const {
    // The range is tested before the cast, because truncation would turn -0.5 into 0 and name a
    // real cell.
    return IsOffBoard(pos) ? nullptr : At(static_cast<int>(pos.x), static_cast<int>(pos.y));
}

// A wading unit steps only onto dry ground.
TileScript* SimpleBoard::SteppableTile(Vec2 pos, bool inWater) const {
    TileScript* tile = TileAt(pos);
    // Only a unit that starts in water is refused water; from dry ground a walkable water tile is
    // a valid step.
    if (!tile || !tile->IsWalkable || (inWater && tile->IsWater)) return nullptr;
    return tile;
}

// The answer tells Trace whether a ray may go on, not whether this tile was marked. An enemy or a
// water tile can be marked and still end the ray, while a friend is left unmarked and lets it
// continue.
bool SimpleBoard::HighlightMove(Vec2 pos, bool canAtk, bool inWater) {
    TileScript* tile = SteppableTile(pos, inWater);
    if (!tile) return false;
    const SceneObject* occupant = tile->Occupant.Get();
    if (!occupant || occupant->CompareTag("Powerup")) {
        SetSelectableTile(*tile, "blue", true);
        return !tile->IsWater;  // water may be entered, but a ray ends there
    }
    if (canAtk && occupant->CompareTag("EnemyUnit")) {
        SetSelectableTile(*tile, "red", true);
        return false;
    }
    // With a friend on (3, 4), a knight at (3, 3) is still offered (3, 5). Other occupants, such
    // as obstacles, neutral units and enemies that may not be struck, end the ray.
    return occupant->CompareTag("Queen") || occupant->CompareTag("PlayerUnit");
}

// Shows the same kind of reach as HighlightMove, but in white and not selectable, with moves and
// attacks looking alike.
bool SimpleBoard::OutlineMove(Vec2 pos, bool canAtk, bool inWater) {
    TileScript* tile = SteppableTile(pos, inWater);
    if (!tile) return false;
    const SceneObject* occupant = tile->Occupant.Get();
    if (!occupant || occupant->CompareTag("Powerup")) {
        SetSelectableTile(*tile, "white", false);
        return !tile->IsWater;
    }
    if (canAtk && occupant->CompareTag("EnemyUnit")) SetSelectableTile(*tile, "white", false);
    return false;  // an outline stops at friends too
}

void SimpleBoard::HighlightAvailablePlayerMoves(UnitScript& unit) {
    ClearAllHighlights();
    const Vec2 at = WorldToBoard(unit.object().Position().xy());
    TileScript* home = TileAt(at);
    // The old highlights are already gone by now, so a unit standing off the tiles leaves the
    // board with no choices shown.
    if (!home) return;
    SetSelectableTile(*home, "green", true);
    if (home->IsWater) {
        // Wading: one step onto dry ground, no attacks.
        Trace(kNeighbours, at, [this](Vec2 p) { return HighlightMove(p, false, true); });
        // Returning here also skips the arrow targets below, so a ranger or loaded inquisitor
        // standing in water is offered no shots.
        return;
    }
    Trace(PlayerPattern(unit.unitClass), at, [this](Vec2 p) { return HighlightMove(p, true, false); });
    // The unit's own tag is handed on as the shooter's side, which ShootableCode needs to tell
    // friend from foe.
    const std::string& tag = unit.object().Tag();
    if (unit.unitClass == "ranger")
        HighlightAllArrowTargetsRanger(at, tag);
    else if (unit.unitClass == "inquisitor" && unit.HasStatus("loaded"))
        HighlightAllArrowTargetsInq(at, tag);
}

void SimpleBoard::DirectPlayerMoves(UnitScript& unit, Vec2 allowedTilePos) {
    ClearAllHighlights();
    const Vec2 at = WorldToBoard(unit.object().Position().xy());
    TileScript* home = TileAt(at);
    if (home) {
        SetSelectableTile(*home, "white", false);
        if (home->IsWater)
            Trace(kOrthogonalSteps, at, [this](Vec2 p) { return OutlineMove(p, false, true); });
        else
            Trace(OutlinePattern(unit.unitClass), at, [this](Vec2 p) { return OutlineMove(p, true, false); });
    }
    // Marked last so that it replaces any white outline on the same tile and becomes the one
    // selectable tile. It is not checked against the unit's pattern: the caller's point decides. A
    // point off the board, such as (-1, -1), leaves nothing selectable.
    TileScript* allowed = TileAt(allowedTilePos);
    if (!allowed) return;
    const char* colour = allowedTilePos.x == at.x && allowedTilePos.y == at.y ? "green"
                         : HasTag(*allowed, "EnemyUnit")                      ? "red"
                                                                              : "blue";
    SetSelectableTile(*allowed, colour, true);
}

// Answers for one tile on a line of fire: 0 lets the shot fly on, 1 stops it with no target, 2
// means it meets an enemy of the shooter. The shooter's tag comes in as otherTag.
std::int32_t SimpleBoard::ShootableCode(Vec2 tileLoc, const std::string& otherTag) const {
    if (IsOffBoard(tileLoc)) return 1;
    const TileScript* tile = TileAt(tileLoc);
    // A cell on the board without a tile is treated like an empty one, so the shot crosses it.
    const SceneObject* occupant = tile ? tile->Occupant.Get() : nullptr;
    if (!occupant) return 0;
    const std::string& tag = occupant->Tag();
    // Shots pass over the shooter's own side. The Queen is passed over whoever shoots, so she is
    // neither a target nor cover.
    if (tag == otherTag || tag == "Queen") return 0;
    if (tag == "Doodad") {
        const auto* doodad = occupant->GetComponent<DoodadScript>();
        // An obstacle without a DoodadScript stops the shot just as a tall one does.
        return !doodad || doodad->MyHeight == HeightLvl::Tall ? 1 : 0;
    }
    if (tag == "PlayerUnit" && otherTag == "EnemyUnit") return 2;
    if (tag == "EnemyUnit" && otherTag == "PlayerUnit") return 2;
    return 0;  // neutral pieces and powerups do not stop a shot
}

// Follows each line outward until something stops it, so only the nearest enemy on a line is
// marked. Six steps span the board: from (0, 0) the line (1, 1) ends on (6, 6). From elsewhere the
// board's edge gives code 1 and ends the line sooner.
void SimpleBoard::HighlightAllArrowTargetsRanger(Vec2 startPos, const std::string& unitTag) {
    for (const auto& d : kFireLines)
        for (int i = 1; i <= 6; ++i) {
            const Vec2 p{startPos.x + d[0] * i, startPos.y + d[1] * i};
            const std::int32_t code = ShootableCode(p, unitTag);
            if (code == 0) continue;
            // Code 2 arises only from an occupant on a tile, so At cannot give null here. The
            // casts match those in TileAt and reach the same tile.
            if (code == 2) SetSelectableTile(*At(static_cast<int>(p.x), static_cast<int>(p.y)), "red", true);
            break;
        }
}

void SimpleBoard::HighlightAllArrowTargetsInq(Vec2 startPos, const std::string& unitTag) {
    HighlightAllArrowTargetsRanger(startPos, unitTag);
}

// Looks for the nearest enemy along the four straight lines, without the diagonals that the
// highlights use. All lines advance one step together, so distance decides first and the order of
// kLines settles ties. With enemies three cells along (0, 1) and two along (1, 0), the second is
// found at i = 2.
UnitScript* SimpleBoard::FindArrowTarget(const TileScript& tile) const {
    const SceneObject* shooter = tile.Occupant.Get();
    if (!shooter) return nullptr;
    const std::string& tag = shooter->Tag();
    const Cell c = CellOf(tile);
    static constexpr int kLines[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Because the lines are walked in turn, each has to remember that a tall obstacle or the
    // board's edge has stopped it; a plain break would end the other lines too.
    bool ended[4] = {};
    for (int i = 1; i <= 6; ++i)
        for (int d = 0; d < 4; ++d) {
            if (ended[d]) continue;
            const int x = c.x + kLines[d][0] * i, y = c.y + kLines[d][1] * i;
            const std::int32_t code = ShootableCode({static_cast<float>(x), static_cast<float>(y)}, tag);
            if (code == 1) ended[d] = true;
            if (code != 2) continue;
            SceneObject* target = At(x, y)->Occupant.Get();
            return target->GetComponent<UnitScript>();
        }
    return nullptr;
}

}  // namespace vl
