#pragma once
#include "board/SimpleBoard.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"
#include "units/ActionRunner.hpp"
#include "units/UnitScript.hpp"

namespace vl {

class ComponentType;

// Resolves a unit's chosen tile into steps and plays them.
// (Until battles and holds are resolved, a unit simply walks onto a free tile.)
class UnitAction : public ActionRunner {
public:
    Ref<SimpleBoard> Board;

    void Begin(UnitScript& actor, TileScript& target);
    void MakeHealingSparkle(Vec2 where);

    static void Describe(ComponentType& type);
};

}  // namespace vl
