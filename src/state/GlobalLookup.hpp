#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Phrase.hpp"

namespace vl {

// Display names of maps.
class GlobalLookup {
public:
    // "Level N" for adventure maps, the story map's name for story maps 1 to 16, else "Unknown".
    static Phrase MapName(std::int32_t gameType, std::int32_t mapNum);
};

}  // namespace vl
