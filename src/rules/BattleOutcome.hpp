#pragma once
#include <cstdint>
#include <optional>

#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;
struct PieceView;

// How a fight is fought: blade to blade, an arrow or bolt, or a spear from two tiles away.
enum class BattleKind { Melee, Shot, Thrust };

// Everything a fight changes, decided before anything moves. Strengths are those the two
// units will have once every blow has landed.
struct BattleOutcome {
    BattleKind kind = BattleKind::Melee;

    std::int32_t damageToDefender = 0;  // as dealt, after shields
    std::int32_t damageToAttacker = 0;  // the counter-blow
    std::int32_t attackerStrAfter = 0;
    std::int32_t defenderStrAfter = 0;

    bool defenderShielded = false;  // "shield" or "permashield" took one point off the blow
    bool glancing = false;          // the arrow glanced off the defender's armour

    bool defenderFalls = false;
    // Where the defender stands once the fight is over, when it survives: its own tile, the
    // tile it was pushed onto, or the attacker's old tile after an assassin traded places.
    std::optional<Cell> defenderEndCell;
    bool defenderPushed = false;
    bool defenderDrowns = false;  // pushed onto water

    // Where the attacker stands at the end: its beginning tile after a shot, a thrust, a
    // throw-back or a duelist's return; the target tile otherwise. None for a shooter that
    // stood off the board.
    std::optional<Cell> attackerEndCell;
    bool attackerThrownBack = false;
    bool attackerReturns = false;  // a duelist going back to its tile
    bool tradesPlaces = false;     // an assassin
    bool attackerDrowns = false;   // the blow is struck on water

    // Status changes.
    bool attackerUnloads = false;  // "loaded" is spent on the shot
    bool attackerRests = false;    // a shooter that stood on a camp rests again
    bool defenderTurnsAggressive = false;
    bool attackerTurnsAggressive = false;
};

// Decides the fight of `attacker` against the occupant of `target`. `attackerPoint` is the
// attacker's board point (fractional or off the board for a unit walking in); `beginning` is
// the tile it stands on, or none for a unit entering the board. Reads the view only.
// Returns none when the target holds no unit.
std::optional<BattleOutcome> DecideBattle(const BoardView& board, const PieceView& attacker,
                                          Vec2 attackerPoint, std::optional<Cell> beginning, Cell target);

// The tile a defender at `end` is pushed onto by an attacker at `start` (board points), or
// none when it is cornered.
std::optional<Cell> ChooseRetreatCell(const BoardView& board, Vec2 start, Vec2 end);

}  // namespace vl
