#include "presentation/DiaryClasses.hpp"

namespace vl {

const std::array<DiaryClass, kDiaryPortraits> kDiaryClasses = {{
    {"civilian", "The Peasant", "A worthless chump. He owes me taxes.", 0, 0},
    {"knight", "The Knight",
     "> Hold Position to become immovable and reduce damage taken by 1\n\n\nAlways loyal and occasionally "
     "useful.",
     1, 2},
    {"ranger", "The Ranger",
     "> Ranged attack for 1 damage\n\n\nAt times like these I am forced to employ men of the wood.", 2, 1},
    {"duelist", "The Duelist",
     "> Always retreats\n> Hold position to rest and restore 2 strength\n\n\nHe's lucky I like scoundrels.",
     3, 6},
    {"dragoon", "The Dragoon",
     "> Leaps over obstacles\n> Hold position to stun nearby enemies (once per map)\n\n\nCould my husband "
     "not "
     "afford horses for ALL the men?",
     4, 5},
    {"inquisitor", "The Inquisitor",
     "> Ranged attack for 3 damage\n> Hold position to reload ranged attack\n\n\nAdept at revealing "
     "secrets... And "
     "keeping them.",
     5, 7},
    {"thug", "The Highwayman", "A simple thief. He probably wants his taxes back.", 6, 1},
    {"bknight", "The Knave", "A wayward knight. Such a bother.", 7, 2},
    {"spearman", "The Pikeman", "> Pokes from range for 1 damage\n\n\nA simple weapon for a simple mind.", 8,
     8},
    {"berserker", "The Barbarian",
     "> Moves swiftly across the battlefield\n\n\nAnother muscle-bound buffoon.", 9, 3},
    {"reaper", "The Reaper",
     "> Passes through obstacles\n\n\nThe audacity of Death to seek an audience without appointment.", 10, 4},
    {"blackguard", "The Blackguard",
     "> Immune to arrows\n> Guards the path\n\n\nAll that armour... He must be compensating for something.",
     11, 2},
    {"behemoth", "The Brute",
     "> Immovable\n> Reduces damage by 1 in melee combat\n\n\nI feel compelled to poke his belly.", 12, 0},
    {"assassin", "The Assassin",
     "> Immune to arrows\n> Ignores the Queen's men\n\n\nWhy not send a pirate next time?", 13, 1},
}};

const DiaryClass* FindDiaryClass(std::string_view unitClass) {
    for (const DiaryClass& row : kDiaryClasses)
        if (row.unitClass == unitClass) return &row;
    return nullptr;
}

}  // namespace vl
