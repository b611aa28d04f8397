#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/PieceScript.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

// A unit on the board: class, strength and statuses.
// (The full unit model with sheets, poses and turn effects arrives with the units work.)
class UnitScript : public PieceScript {
public:
    std::string unitClass;
    std::int32_t Str = 1;
    std::int32_t MaxStr = 1;
    std::vector<std::string> Statuses;
    bool FastMove = false;
    std::string LastPose = "idle";

    TileScript* AISelectTile(SimpleBoard& board);
    void ResolveEffects();
    bool HasStatus(const std::string& status) const;

    static void Describe(ComponentType& type);
};

}  // namespace vl
