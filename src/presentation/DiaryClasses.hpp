#pragma once
#include <array>
#include <string_view>

#include "platform/core/Phrase.hpp"

namespace vl {

// One row of the diary's class table: the class it describes, in the Queen's own words, and the
// portrait and movement picture that go with it.
struct DiaryClass {
    std::string_view unitClass;
    std::string_view title;
    std::string_view abilities;
    int portrait;
    int movement;
};

inline constexpr int kDiaryPortraits = 14;
inline constexpr int kDiaryMovePictures = 9;

// Indexed by portrait button: the player's men first, then the enemies.
extern const std::array<DiaryClass, kDiaryPortraits> kDiaryClasses;

// The row for a class name (exact), or none.
const DiaryClass* FindDiaryClass(std::string_view unitClass);

}  // namespace vl
