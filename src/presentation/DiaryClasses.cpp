/*
 * Holds the diary's constant table of unit classes and looks rows up by class name. Row order
 * matters: the diary binds its portrait buttons to rows by index, then passes the row's class name
 * on when one is clicked. The two numbers closing each row pick the portrait and the movement
 * picture. Portraits run from 0 to 13 in row order, while movement pictures may be shared, as the
 * knight, bknight and blackguard rows share 2.
 */
#include "presentation/DiaryClasses.hpp"

namespace vl {

// Translators: a class page of the diary; "> " lines are its skills, and after the blank lines comes the
// Queen's remark
const std::array<DiaryClass, kDiaryPortraits> kDiaryClasses = {{
    {"civilian", Tr("The Peasant"), Tr("A worthless chump. He owes me taxes."), 0, 0},
    {"knight", Tr("The Knight"),
     Tr("> Hold Position to become immovable and reduce damage taken by 1\n\n\nAlways loyal and occasionally "
        "useful."),
     1, 2},
    {"ranger", Tr("The Ranger"),
     Tr("> Ranged attack for 1 damage\n\n\nAt times like these I am forced to employ men of the wood."), 2,
     1},
    {"duelist", Tr("The Duelist"),
     Tr("> Always retreats\n> Hold position to rest and restore 2 strength\n\n\nHe's lucky I like "
        "scoundrels."),
     3, 6},
    {"dragoon", Tr("The Dragoon"),
     Tr("> Leaps over obstacles\n> Hold position to stun nearby enemies (once per map)\n\n\nCould my husband "
        "not "
        "afford horses for ALL the men?"),
     4, 5},
    {"inquisitor", Tr("The Inquisitor"),
     Tr("> Ranged attack for 3 damage\n> Hold position to reload ranged attack\n\n\nAdept at revealing "
        "secrets... And "
        "keeping them."),
     5, 7},
    {"thug", Tr("The Highwayman"), Tr("A simple thief. He probably wants his taxes back."), 6, 1},
    {"bknight", Tr("The Knave"), Tr("A wayward knight. Such a bother."), 7, 2},
    {"spearman", Tr("The Pikeman"),
     Tr("> Pokes from range for 1 damage\n\n\nA simple weapon for a simple mind."), 8, 8},
    {"berserker", Tr("The Barbarian"),
     Tr("> Moves swiftly across the battlefield\n\n\nAnother muscle-bound buffoon."), 9, 3},
    {"reaper", Tr("The Reaper"),
     Tr("> Passes through obstacles\n\n\nThe audacity of Death to seek an audience without appointment."), 10,
     4},
    {"blackguard", Tr("The Blackguard"),
     Tr("> Immune to arrows\n> Guards the path\n\n\nAll that armour... He must be compensating for "
        "something."),
     11, 2},
    {"behemoth", Tr("The Brute"),
     Tr("> Immovable\n> Reduces damage by 1 in melee combat\n\n\nI feel compelled to poke his belly."), 12,
     0},
    {"assassin", Tr("The Assassin"),
     Tr("> Immune to arrows\n> Ignores the Queen's men\n\n\nWhy not send a pirate next time?"), 13, 1},
}};

// Scans the rows in order and compares the internal name, not the title: "bknight" finds the
// Knave, while "Knight" finds nothing. The pointer leads into the constant table, so it stays
// valid and the caller must not free it.
const DiaryClass* FindDiaryClass(std::string_view unitClass) {
    for (const DiaryClass& row : kDiaryClasses)
        if (row.unitClass == unitClass) return &row;
    // An unknown name ends here, so callers must test the result before reading it.
    return nullptr;
}

}  // namespace vl
