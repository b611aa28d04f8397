/*
 * Holds the traits of every unit class in one constant table and finds rows by a linear search
 * over names. Movement, fighting, sprites and sounds are all read from the same row, so a class is
 * changed by editing its row rather than the lookups. The lookups differ in how they treat case
 * and a name that is not found: a null pointer, a row of defaults or -1. Rows live as long as the
 * program, so the pointers and references handed out stay valid.
 */
#include "rules/UnitClasses.hpp"

#include <array>
#include <cctype>

namespace vl {

namespace {

using PP = PlayerPattern;
using MP = MovePattern;
using RA = RangedAttack;
using MS = MoveStyle;
using FE = FightEntry;
using HA = HoldAbility;

// A field a row leaves out keeps its default from UnitClass, and the fields must be named in the
// order the struct declares them. Row order matters as well: AdventureSoldierIndex counts the
// flagged rows from the top, so moving, inserting or flagging a row there shifts the indices after
// it. The array size has to grow with each new row.
constexpr std::array<UnitClass, 17> kClasses{{
    {.name = "civilian",
     .freeMoves = PP::OrthogonalSteps,
     .directedMoves = PP::OrthogonalSteps,
     .enemyMoves = MP::OrthogonalStep,
     .playerSheet = "Pieces/civilianSheet",
     .otherSheet = "Pieces/civilianSheet",
     .fromPowerup = true},
    {.name = "knight",
     .freeMoves = PP::OrthogonalRays,
     .directedMoves = PP::OrthogonalRays,
     .enemyMoves = MP::ShortRays,
     .hold = HA::Shield,
     .playerSheet = "Pieces/knightSheet",
     .otherSheet = "Pieces/knightSheet2",
     .fromPowerup = true,
     .pickupSound = "SwordGet",
     .adventureSoldier = true},
    {.name = "ranger",
     .freeMoves = PP::Neighbours,
     .directedMoves = PP::Neighbours,
     .enemyMoves = MP::Neighbours,
     .ranged = RA::Shot,
     .playerSheet = "Pieces/rangerSheet",
     .otherSheet = "Pieces/rangerSheet",
     .fromPowerup = true,
     .pickupSound = "BowGet",
     .adventureSoldier = true},
    {.name = "dragoon",
     .freeMoves = PP::Dragoon,
     .directedMoves = PP::Dragoon,
     .enemyMoves = MP::Dragoon,
     .move = MS::Hop,
     .entry = FE::Hop,
     .hold = HA::Warhorn,
     .mounted = true,
     .startStatus = "warhorn",
     .startStatusPlayerOnly = true,
     .playerSheet = "Pieces/dragoonSheet",
     .otherSheet = "Pieces/dragoonSheet2",
     .fromPowerup = true,
     .pickupSound = "HorseGet",
     .adventureSoldier = true},
    {.name = "duelist",
     .freeMoves = PP::Duelist,
     .hold = HA::Rest,
     .returnsAfterFight = true,
     .playerSheet = "Pieces/duelistSheet",
     .otherSheet = "Pieces/duelistSheet",
     .fromPowerup = true,
     .pickupSound = "SwordGet",
     .adventureSoldier = true},
    {.name = "inquisitor",
     .freeMoves = PP::Inquisitor,
     .ranged = RA::LoadedShot,
     .hold = HA::Reload,
     .startStatus = "loaded",
     .playerSheet = "Pieces/inquisitorSheet",
     .otherSheet = "Pieces/inquisitorSheet",
     .standingFrame = 3,
     .fromPowerup = true,
     .pickupSound = "BowGet",
     .adventureSoldier = true},
    {.name = "berserker",
     .enemyMoves = MP::LongRays,
     .playerSheet = "Pieces/berserkerSheet",
     .otherSheet = "Pieces/berserkerSheet",
     .fromPowerup = true},
    {.name = "queen", .rests = false, .playerSheet = "Pieces/queenSheet", .otherSheet = "Pieces/queenSheet"},
    {.name = "thug",
     .enemyMoves = MP::Neighbours,
     .playerSheet = "Pieces/thugSheet2",
     .otherSheet = "Pieces/thugSheet2"},
    {.name = "spearman",
     .enemyMoves = MP::Spearman,
     .ranged = RA::Thrust,
     .playerSheet = "Pieces/spearmanSheet",
     .otherSheet = "Pieces/spearmanSheet"},
    {.name = "assassin",
     .enemyMoves = MP::Neighbours,
     .entry = FE::Swap,
     .arrowProof = true,
     .dodges = true,
     .playerSheet = "Pieces/assassinSheet",
     .otherSheet = "Pieces/assassinSheet"},
    {.name = "reaper",
     .enemyMoves = MP::Leaps,
     .move = MS::Poof,
     .entry = FE::Poof,
     .playerSheet = "Pieces/reaperSheet",
     .otherSheet = "Pieces/reaperSheet"},
    {.name = "blackguard",
     .enemyMoves = MP::ShortRays,
     .arrowProof = true,
     .angeredByFights = true,
     .playerSheet = "Pieces/knightSheet3",
     .otherSheet = "Pieces/knightSheet3"},
    {.name = "karen",
     .enemyMoves = MP::StayPut,
     .arrowProof = true,
     .sparedByMassKills = true,
     .playerSheet = "Pieces/karenSheet",
     .otherSheet = "Pieces/karenSheet"},
    {.name = "behemoth",
     .enemyMoves = MP::OrthogonalStep,
     .startStatus = "permashield",
     .playerSheet = "Pieces/behemothSheet",
     .otherSheet = "Pieces/behemothSheet"},
    {.name = "pilgrim",
     .freeMoves = PP::OrthogonalSteps,
     .playerSheet = "Pieces/pilgrimSheet",
     .otherSheet = "Pieces/pilgrimSheet"},
    {.name = "priest",
     .freeMoves = PP::Priest,
     .playerSheet = "Pieces/priestSheet",
     .otherSheet = "Pieces/priestSheet"},
}};

}  // namespace

std::span<const UnitClass> UnitClasses() {
    return kClasses;
}

// The match is exact, including case, and a null result is the caller's to handle; the move
// lookups for player units turn it into an empty pattern.
const UnitClass* FindUnitClass(std::string_view name) {
    for (const UnitClass& row : kClasses)
        if (row.name == name) return &row;
    return nullptr;
}

// Only the given name is lowered, so "Knight" finds "knight", but a row whose own name held a
// capital letter could never be found this way. Names in the table therefore have to stay in lower
// case.
const UnitClass* FindUnitClassAnyCase(std::string_view name) {
    for (const UnitClass& row : kClasses)
        if (row.name.size() == name.size()) {
            bool same = true;
            // The equal lengths checked above keep row.name[i] in range. The cast to unsigned char
            // is needed because std::tolower is undefined for negative values, which a plain char
            // may hold.
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(name[i])) == row.name[i];
            if (same) return &row;
        }
    return nullptr;
}

// For callers that want traits without a null check: an unknown name yields a row of defaults.
// That row is static, so the reference outlives the call.
const UnitClass& UnitClassOf(std::string_view name) {
    static constexpr UnitClass kUnknown{};
    const UnitClass* row = FindUnitClass(name);
    return row ? *row : kUnknown;
}

// Position among the adventure soldiers only, not in the whole table: knight is 0, ranger 1,
// dragoon 2, duelist 3 and inquisitor 4.
int AdventureSoldierIndex(std::string_view name) {
    int index = 0;
    for (const UnitClass& row : kClasses) {
        // Skipped before the name is compared, so a known class without the flag, such as
        // civilian, gives -1 just like an unknown name.
        if (!row.adventureSoldier) continue;
        if (row.name == name) return index;
        ++index;
    }
    return -1;
}

}  // namespace vl
