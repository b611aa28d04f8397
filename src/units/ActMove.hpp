#pragma once
#include "board/TileScript.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

// Steps that carry units across the board. Each turns its units when it is built, so the
// last facing made while a list is built is the one that shows while it plays.

// Walks straight to a point and snaps onto it once within 0.01.
class ActMove : public uAct {
public:
    ActMove(UnitScript& unit, Vec2 destination, float moveSpeed, bool FaceDestination = true);
    bool IsComplete() override;

    Ref<UnitScript> unit;
    Vec2 dest;
    float speed;
};

// A leap along an arc raised half a unit above the midpoint; takes a third of a second.
class ActHop : public uAct {
public:
    ActHop(UnitScript& unit, Vec2 destination);
    bool IsComplete() override;

    Ref<UnitScript> unit;
    float timer = 0;
    float maxTime = 1;
    Vec2 p0, p1, p2;
};

// Two units trade places, both walking at once.
class ActSwap : public uAct {
public:
    ActSwap(TileScript& tile1, TileScript& tile2);
    ActSwap(UnitScript& unit1, UnitScript& unit2);
    bool IsComplete() override;

    Ref<TileScript> tile1, tile2;
    Ref<UnitScript> unit1, unit2;
    Vec2 dest1, dest2;
    bool unit1Arrived = false;
    bool unit2Arrived = false;

private:
    void FaceDestinations();
};

}  // namespace vl
