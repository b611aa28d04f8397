#pragma once
#include <span>
#include <string_view>

#include "rules/MovePattern.hpp"

namespace vl {

// The tiles a player's unit is offered on a free turn (or outlined in directed play).
enum class PlayerPattern {
    None,             // offers nothing but its own tile
    OrthogonalSteps,  // one step along the axes
    OrthogonalRays,   // along the axes, two tiles where the first lets it pass
    Neighbours,       // the eight tiles around
    Duelist,          // rays in all eight directions, diagonals first
    Priest,           // single diagonal steps and orthogonal rays
    Dragoon,          // the eight neighbours and the eight leaps
    Inquisitor,       // orthogonal rays, then single diagonal steps
};

// How a class strikes from more than a tile away.
enum class RangedAttack {
    None,
    Shot,        // an arrow along any of the eight lines
    LoadedShot,  // a bolt, only while loaded
    Thrust,      // a spear two tiles along the axes
};

// How it crosses the board when it moves onto a tile.
enum class MoveStyle { Walk, Hop, Poof };

// How it comes at the unit it fights.
enum class FightEntry {
    Charge,  // runs onto the target's tile
    Hop,     // leaps there
    Swap,    // trades places with it
    Poof,    // vanishes and reappears on it
};

// What holding its own tile does, besides resting on a camp.
enum class HoldAbility {
    None,
    Shield,   // raises a shield for the coming turn
    Reload,   // loads a bolt
    Warhorn,  // stuns the enemies around, once a map
    Rest,     // rests wherever it stands
};

// Everything the game knows about a class. Adding a class means a row here and its art.
struct UnitClass {
    std::string_view name = {};
    PlayerPattern freeMoves = PlayerPattern::None;      // a player's unit on a free turn
    PlayerPattern directedMoves = PlayerPattern::None;  // what directed play outlines
    MovePattern enemyMoves = MovePattern::None;         // a computer-led unit
    RangedAttack ranged = RangedAttack::None;
    MoveStyle move = MoveStyle::Walk;
    FightEntry entry = FightEntry::Charge;
    HoldAbility hold = HoldAbility::None;
    bool arrowProof = false;            // arrows and bolts glance off
    bool angeredByFights = false;       // turns aggressive once it fights or is fought
    bool returnsAfterFight = false;     // strikes and goes back to its tile
    bool dodges = false;                // sidesteps what glances off it instead of taking it on armour
    bool rests = true;                  // rests on a camp it moves onto or holds
    bool mounted = false;               // rides, so it stands taller than the others
    bool sparedByMassKills = false;     // an effect that kills every unit of a side leaves it
    std::string_view startStatus = {};  // the status it enters a map with
    bool startStatusPlayerOnly = false;
    std::string_view playerSheet = {};  // its sprite sheet on the player's side
    std::string_view otherSheet = {};   // and on any other side
    int standingFrame = 0;              // the picture of its sheet it stands in on taking the class
    bool fromPowerup = false;           // a powerup of its name turns a unit into it
    std::string_view pickupSound = {};  // the sound of picking up such a powerup
    // A generated map's roster may hold it; the generator's soldier templates are listed in the
    // order of these rows.
    bool adventureSoldier = false;
};

// Every class, the player's men first.
std::span<const UnitClass> UnitClasses();

// The row of a class name (exact), or none.
const UnitClass* FindUnitClass(std::string_view name);

// The row of a class name in any letter case, or none.
const UnitClass* FindUnitClassAnyCase(std::string_view name);

// The row of a class name, or the traits of a class the table does not know (a plain walker
// that charges, holds nothing and rests on camps).
const UnitClass& UnitClassOf(std::string_view name);

// Where a class stands among the adventure's soldiers (the generator's templates), or -1.
int AdventureSoldierIndex(std::string_view name);

// The status a loaded crossbow gives.
inline constexpr std::string_view kLoaded = "loaded";

// Sides, as the pieces are tagged.
inline constexpr std::string_view kPlayerUnit = "PlayerUnit";
inline constexpr std::string_view kEnemyUnit = "EnemyUnit";
inline constexpr std::string_view kNeutralUnit = "NeutralUnit";
inline constexpr std::string_view kQueen = "Queen";
inline constexpr std::string_view kDoodad = "Doodad";
inline constexpr std::string_view kPowerup = "Powerup";

}  // namespace vl
