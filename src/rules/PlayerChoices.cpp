// What a player's unit may do this turn: its moves, the enemies it may strike or shoot, and
// holding its own tile, decided on a board view.
#include "rules/PlayerChoices.hpp"
#include "rules/BoardView.hpp"

#include <span>

#include "rules/UnitClasses.hpp"

namespace vl {

namespace {

// One candidate of a pattern. A ray also tries twice the offset when the first tile lets it pass.
struct PatternStep {
    // Offset from the unit's own point; the order of a pattern's entries is the order in which its
    // marks are added.
    int dx, dy;
    bool ray = false;
};

constexpr PatternStep kOrthogonalSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr PatternStep kOrthogonalRays[] = {{0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true}};
// Besides the classes that move this way, any unit wading on a free turn uses these steps.
constexpr PatternStep kNeighbours[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// Every direction is a ray, so a duelist reaches two tiles diagonally as well as straight.
constexpr PatternStep kDuelist[] = {{-1, 1, true}, {1, 1, true},  {-1, -1, true}, {1, -1, true},
                                    {0, 1, true},  {0, -1, true}, {-1, 0, true},  {1, 0, true}};
constexpr PatternStep kPriest[] = {{-1, 1},      {1, 1},        {-1, -1},     {1, -1},
                                   {0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true}};
// The eight neighbours and the eight leaps two-and-one, each on its own: a leap passes over anything.
constexpr PatternStep kDragoon[] = {{-1, 1}, {1, 1},  {-1, -1}, {1, -1}, {-1, 2}, {1, 2},
                                    {-2, 1}, {0, 1},  {2, 1},   {-1, 0}, {1, 0},  {-2, -1},
                                    {0, -1}, {2, -1}, {-1, -2}, {1, -2}};
// The same reach as kPriest, straight rays and single diagonal steps, but traced straight lines
// first.
constexpr PatternStep kInquisitor[] = {{0, 1, true}, {0, -1, true}, {1, 0, true}, {-1, 0, true},
                                       {1, 1},       {1, -1},       {-1, -1},     {-1, 1}};

// The eight lines of fire, in the order they are traced.
constexpr int kFireLines[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// The spans view the constant arrays above, so they stay valid after the call. An empty span means
// no moves, which Trace handles by marking nothing.
std::span<const PatternStep> StepsOf(PlayerPattern pattern) {
    switch (pattern) {
        case PlayerPattern::None:
            return {};
        case PlayerPattern::OrthogonalSteps:
            return kOrthogonalSteps;
        case PlayerPattern::OrthogonalRays:
            return kOrthogonalRays;
        case PlayerPattern::Neighbours:
            return kNeighbours;
        case PlayerPattern::Duelist:
            return kDuelist;
        case PlayerPattern::Priest:
            return kPriest;
        case PlayerPattern::Dragoon:
            return kDragoon;
        case PlayerPattern::Inquisitor:
            return kInquisitor;
    }
    return {};
}

// A class name without a row in the table gets no moves, so such a unit can only hold its tile.
std::span<const PatternStep> PlayerSteps(const std::string& unitClass) {
    const UnitClass* row = FindUnitClass(unitClass);
    return StepsOf(row ? row->freeMoves : PlayerPattern::None);
}

// Directed play outlines fewer classes than a free turn offers.
std::span<const PatternStep> OutlineSteps(const std::string& unitClass) {
    const UnitClass* row = FindUnitClass(unitClass);
    return StepsOf(row ? row->directedMoves : PlayerPattern::None);
}

// A ranger always shoots; an inquisitor while its bolt is loaded.
bool Shoots(const PieceView& unit) {
    const UnitClass* row = FindUnitClass(unit.unitClass);
    if (!row) return false;
    // Thrust does not count as shooting, so a spearman gets no arrow targets from here.
    return row->ranged == RangedAttack::Shot ||
           (row->ranged == RangedAttack::LoadedShot && unit.HasStatus("loaded"));
}

// The answer of mark decides whether a ray takes its second tile; the answer for that second tile
// is dropped, so no ray goes further than two. From (2, 3) the entry {1, 0, true} tries (3, 3)
// and, if that lets it pass, (4, 3).
template <class Mark>
void Trace(std::span<const PatternStep> steps, Vec2 from, Mark&& mark) {
    for (const PatternStep& s : steps) {
        const Vec2 first{from.x + s.dx, from.y + s.dy};
        if (mark(first) && s.ray) mark(Vec2{from.x + 2 * s.dx, from.y + 2 * s.dy});
    }
}

// Tests the point before its fraction is cut: 6.9 is on the board and 7 is not, while -0.5 is off
// although cutting it toward zero would give column 0.
bool IsOffBoard(Vec2 p) {
    return p.x >= 7 || p.x < 0 || p.y >= 7 || p.y < 0;
}

// The cell of the tile under a board point, when there is a tile.
std::optional<Cell> TileCell(const BoardView& view, Vec2 pos) {
    if (IsOffBoard(pos)) return std::nullopt;
    const Cell c = TruncateToCell(pos);
    const CellView* cell = view.At(c);
    return cell && cell->exists ? std::optional<Cell>(c) : std::nullopt;
}

// A wading unit steps only onto dry ground.
std::optional<Cell> SteppableCell(const BoardView& view, Vec2 pos, bool inWater) {
    const std::optional<Cell> c = TileCell(view, pos);
    if (!c) return std::nullopt;
    // TileCell has already found this cell and seen that it exists, so the pointer can be
    // dereferenced without another check.
    const CellView& cell = *view.At(*c);
    if (!cell.walkable || (inWater && cell.water)) return std::nullopt;
    return c;
}

bool HasTag(const PieceView* piece, const char* tag) {
    return piece && piece->tag == tag;
}

}  // namespace

bool HighlightMove(const BoardView& view, TileMarks& marks, Vec2 pos, bool canAtk, bool inWater) {
    const std::optional<Cell> c = SteppableCell(view, pos, inWater);
    if (!c) return false;
    const PieceView* occupant = view.OccupantAt(c->x, c->y);
    if (!occupant || occupant->tag == "Powerup") {
        marks.push_back({*c, "blue", true});
        return !view.At(*c)->water;  // water may be entered, but a ray ends there
    }
    // With canAtk false an enemy falls through to the last return and blocks the tile without a
    // mark.
    if (canAtk && occupant->tag == "EnemyUnit") {
        marks.push_back({*c, "red", true});
        return false;
    }
    // Friends and the Queen get no mark but let a ray pass: a knight at (2, 2) with a friend at
    // (2, 3) may still be offered (2, 4). Other pieces, such as obstacles, stop it.
    return occupant->tag == "Queen" || occupant->tag == "PlayerUnit";
}

// Follows the same cases as HighlightMove, but its marks are not selectable: they show reach, and
// only the tile the script allows can be tapped.
bool OutlineMove(const BoardView& view, TileMarks& marks, Vec2 pos, bool canAtk, bool inWater) {
    const std::optional<Cell> c = SteppableCell(view, pos, inWater);
    if (!c) return false;
    const PieceView* occupant = view.OccupantAt(c->x, c->y);
    if (!occupant || occupant->tag == "Powerup") {
        marks.push_back({*c, "white", false});
        return !view.At(*c)->water;
    }
    if (canAtk && occupant->tag == "EnemyUnit") marks.push_back({*c, "white", false});
    return false;  // an outline stops at friends too
}

TileMarks DecidePlayerChoices(const BoardView& view, Vec2 at, const PieceView& unit) {
    TileMarks marks;
    const std::optional<Cell> home = TileCell(view, at);
    if (!home) return marks;
    // Added before any move is traced, so holding is offered even to a unit that is hemmed in or
    // has no pattern.
    marks.push_back({*home, "green", true});
    if (view.At(*home)->water) {
        // Wading: one step onto dry ground, no attacks.
        Trace(kNeighbours, at, [&](Vec2 p) { return HighlightMove(view, marks, p, false, true); });
        // Leaving here also skips the shots below, so a ranger standing in water has no targets.
        return marks;
    }
    Trace(PlayerSteps(unit.unitClass), at,
          [&](Vec2 p) { return HighlightMove(view, marks, p, true, false); });
    // Shots follow the moves, so an enemy that can be both struck and shot is listed twice, red
    // each time.
    if (Shoots(unit)) HighlightAllArrowTargets(view, marks, at, unit.tag);
    return marks;
}

TileMarks DecideDirectedChoices(const BoardView& view, Vec2 at, const PieceView& unit, Vec2 allowedTilePos) {
    TileMarks marks;
    if (const std::optional<Cell> home = TileCell(view, at)) {
        marks.push_back({*home, "white", false});
        if (view.At(*home)->water)
            Trace(kOrthogonalSteps, at, [&](Vec2 p) { return OutlineMove(view, marks, p, false, true); });
        else
            Trace(OutlineSteps(unit.unitClass), at,
                  [&](Vec2 p) { return OutlineMove(view, marks, p, true, false); });
    }
    // The allowed tile only has to exist: neither walkability nor the unit's pattern is tested, so
    // a script may offer a tile outside the outlines. If there is no such tile, nothing in the
    // result is selectable.
    const std::optional<Cell> allowed = TileCell(view, allowedTilePos);
    if (!allowed) return marks;
    // Green needs exactly the same point as the unit's, not merely one in the same cell.
    const char* colour = allowedTilePos.x == at.x && allowedTilePos.y == at.y           ? "green"
                         : HasTag(view.OccupantAt(allowed->x, allowed->y), "EnemyUnit") ? "red"
                                                                                        : "blue";
    // Added last so that it overrides a white outline already placed on the same tile.
    marks.push_back({*allowed, colour, true});
    return marks;
}

std::int32_t ShootableCode(const BoardView& view, Vec2 tileLoc, const std::string& otherTag) {
    if (IsOffBoard(tileLoc)) return 1;
    const std::optional<Cell> c = TileCell(view, tileLoc);
    // A gap in the board has no occupant, so a shot flies over it; only the board's edge ends a
    // line without a piece.
    const PieceView* occupant = c ? view.OccupantAt(c->x, c->y) : nullptr;
    if (!occupant) return 0;
    const std::string& tag = occupant->tag;
    // A shot passes its own side and the Queen without stopping, whoever fires it.
    if (tag == otherTag || tag == "Queen") return 0;
    if (tag == "Doodad") return occupant->tall ? 1 : 0;
    if (tag == "PlayerUnit" && otherTag == "EnemyUnit") return 2;
    if (tag == "EnemyUnit" && otherTag == "PlayerUnit") return 2;
    return 0;  // neutral pieces and powerups do not stop a shot
}

// Each line ends at its first target or blocker, so a unit behind a target is not marked. A
// soldier at (0, 3) with a friend at (2, 3) and enemies at (4, 3) and (5, 3) gets a mark on (4, 3)
// alone. Six steps are enough to cross the board from one edge to the other.
void HighlightAllArrowTargets(const BoardView& view, TileMarks& marks, Vec2 startPos,
                              const std::string& unitTag) {
    for (const auto& d : kFireLines)
        for (int i = 1; i <= 6; ++i) {
            const Vec2 p{startPos.x + d[0] * i, startPos.y + d[1] * i};
            const std::int32_t code = ShootableCode(view, p, unitTag);
            if (code == 0) continue;
            if (code == 2) marks.push_back({TruncateToCell(p), "red", true});
            break;
        }
}

std::optional<Cell> FindArrowTarget(const BoardView& view, Cell shooter) {
    const PieceView* piece = view.OccupantAt(shooter.x, shooter.y);
    // The shooter's tag decides who counts as a target, so an empty cell can have none.
    if (!piece) return std::nullopt;
    static constexpr int kLines[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    bool ended[4] = {};
    // Distance is the outer loop, so all four lines advance together and the first hit is the
    // nearest: a target 2 tiles along one line beats one 3 tiles along another. At equal distance
    // the order of kLines decides.
    for (int i = 1; i <= 6; ++i)
        for (int d = 0; d < 4; ++d) {
            if (ended[d]) continue;
            const int x = shooter.x + kLines[d][0] * i, y = shooter.y + kLines[d][1] * i;
            const std::int32_t code =
                ShootableCode(view, {static_cast<float>(x), static_cast<float>(y)}, piece->tag);
            // A blocked line stays closed for larger distances, or later steps would find targets
            // behind the obstacle.
            if (code == 1) ended[d] = true;
            if (code == 2) return Cell{x, y};
        }
    return std::nullopt;
}

}  // namespace vl
