#include "rules/BattleOutcome.hpp"

#include <algorithm>
#include <cstdlib>

#include "rules/BoardView.hpp"
#include "rules/UnitClasses.hpp"

namespace vl {

namespace {

const UnitClass& ClassOf(const PieceView& piece) {
    static constexpr UnitClass kUnknown{};
    const UnitClass* row = FindUnitClass(piece.unitClass);
    return row ? *row : kUnknown;
}

// A neighbouring tile, diagonals included.
bool IsNextTo(Cell a, Cell b) {
    return std::abs(b.x - a.x) < 2 && std::abs(b.y - a.y) < 2;
}

BattleKind ChooseKind(const PieceView& attacker, std::optional<Cell> beginning, Cell target) {
    if (attacker.HasStatus("loaded")) return BattleKind::Shot;
    // Without a tile to stand on there is no distance to shoot or thrust across: a unit
    // walking onto the board fights hand to hand.
    const bool fromAfar = beginning && !IsNextTo(*beginning, target);
    const RangedAttack ranged = ClassOf(attacker).ranged;
    if (ranged == RangedAttack::Shot && fromAfar) return BattleKind::Shot;
    if (ranged == RangedAttack::Thrust && fromAfar) return BattleKind::Thrust;
    return BattleKind::Melee;
}

// A blow from range: the attacker stays where it is and takes nothing back.
void Ranged(BattleOutcome& out, const PieceView& defender, std::int32_t damage, bool glancing) {
    out.glancing = glancing;
    out.damageToDefender = glancing ? 0 : damage;
    out.defenderFalls = defender.Str - out.damageToDefender < 1;
}

void Melee(BattleOutcome& out, const BoardView& board, const PieceView& attacker, const PieceView& defender,
           Vec2 attackerPoint, std::optional<Cell> beginning, Cell target) {
    const UnitClass& a = ClassOf(attacker);
    std::int32_t dmg = std::max(attacker.Str - 1, 1);
    // Taken before the shield: an attack never brings the attacker below 1.
    out.damageToAttacker = attacker.Str < 2 ? 0 : std::min(defender.Str, dmg);
    out.defenderShielded = defender.HasStatus("shield") || defender.HasStatus("permashield");
    if (out.defenderShielded) dmg -= 1;
    if (ClassOf(defender).angeredByFights)
        out.defenderTurnsAggressive = true;
    else if (a.angeredByFights)
        out.attackerTurnsAggressive = true;
    const bool assassin = a.entry == FightEntry::Swap;
    out.tradesPlaces = assassin;
    // An assassin falling on its victim from nowhere always kills.
    if (assassin && !beginning) dmg = 99;
    out.damageToDefender = dmg;
    out.attackerEndCell = target;
    out.attackerDrowns = board.At(target)->water;

    if (defender.Str - dmg < 1) {
        out.defenderFalls = true;
    } else if (out.defenderShielded && !assassin) {
        // The defender stands firm; an attacker with nowhere to be thrown back to crushes it.
        if (beginning) {
            out.attackerThrownBack = true;
            out.attackerEndCell = beginning;
            out.defenderEndCell = target;
        } else {
            out.defenderFalls = true;
        }
    } else if (assassin) {
        out.defenderEndCell = beginning;
        if (!beginning) out.defenderFalls = true;
    } else if (a.returnsAfterFight && beginning) {
        out.defenderEndCell = target;
    } else {
        // A duelist with no tile to go back to pushes like anyone else, so that two units
        // never end on one tile.
        const Vec2 end{static_cast<float>(target.x), static_cast<float>(target.y)};
        if (std::optional<Cell> retreat = ChooseRetreatCell(board, attackerPoint, end)) {
            out.defenderPushed = true;
            out.defenderEndCell = retreat;
            out.defenderDrowns = board.At(*retreat)->water;
        } else {
            out.defenderFalls = true;
        }
    }
    if (a.returnsAfterFight && beginning) {
        out.attackerReturns = true;
        out.attackerEndCell = beginning;
    }
}

}  // namespace

std::optional<Cell> ChooseRetreatCell(const BoardView& board, Vec2 start, Vec2 end) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float sx = dx < 0 ? -1.0f : 1.0f, sy = dy < 0 ? -1.0f : 1.0f;
    const float adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    enum { AlongX, AlongY, Diagonal } direction = Diagonal;
    if (dx != 0 && dy == 0)
        direction = AlongX;
    else if (dx == 0 && dy != 0)
        direction = AlongY;
    else if (adx < ady)
        direction = AlongY;
    else if (adx > ady)
        direction = AlongX;
    Vec2 candidates[3];
    switch (direction) {
        case AlongX:
            candidates[0] = {end.x + sx, end.y};
            candidates[1] = {end.x + sx, end.y + 1};
            candidates[2] = {end.x + sx, end.y - 1};
            break;
        case AlongY:
            candidates[0] = {end.x, end.y + sy};
            candidates[1] = {end.x + 1, end.y + sy};
            candidates[2] = {end.x - 1, end.y + sy};
            break;
        case Diagonal:
            candidates[0] = {end.x + sx, end.y + sy};
            candidates[1] = {end.x + sx, end.y};
            candidates[2] = {end.x, end.y + sy};
            break;
    }
    for (Vec2 p : candidates) {
        // The bounds of a tile lookup: 6 itself is on the board, anything past it is not.
        if (p.x < 0 || p.x > 6 || p.y < 0 || p.y > 6) continue;
        const Cell c = TruncateToCell(p);
        const CellView* cell = board.At(c);
        if (cell && cell->exists && (cell->walkable || cell->water) && !cell->occupant) return c;
    }
    return std::nullopt;
}

std::optional<BattleOutcome> DecideBattle(const BoardView& board, const PieceView& attacker,
                                          Vec2 attackerPoint, std::optional<Cell> beginning, Cell target) {
    const PieceView* defender = board.OccupantAt(target.x, target.y);
    if (!defender || !defender->IsUnit()) return std::nullopt;
    BattleOutcome out;
    out.kind = ChooseKind(attacker, beginning, target);
    switch (out.kind) {
        case BattleKind::Shot: {
            const bool loaded = attacker.HasStatus("loaded");
            out.attackerUnloads = loaded;
            Ranged(out, *defender, loaded ? 3 : 1, ClassOf(*defender).arrowProof);
            out.attackerEndCell = beginning;
            out.attackerRests = beginning && board.At(*beginning)->camp;
            break;
        }
        case BattleKind::Thrust:
            Ranged(out, *defender, 1, false);
            out.attackerEndCell = beginning;
            break;
        case BattleKind::Melee:
            Melee(out, board, attacker, *defender, attackerPoint, beginning, target);
            break;
    }
    if (!out.defenderFalls && !out.defenderEndCell) out.defenderEndCell = target;
    out.attackerStrAfter = std::max(attacker.Str - out.damageToAttacker, 0);
    out.defenderStrAfter = std::max(defender->Str - out.damageToDefender, 0);
    return out;
}

}  // namespace vl
