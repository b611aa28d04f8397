#pragma once
#include "board/SimpleBoard.hpp"
#include "platform/scene/Ref.hpp"
#include "units/PowerupScript.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

// Steps that change who the board records where. Both finish at once.

// Re-registers the unit at the tile under its current position.
class ActUpdateBoardPos : public uAct {
public:
    ActUpdateBoardPos(UnitScript& unit_, Ref<SimpleBoard> board_) : unit(&unit_), board(board_) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
    Ref<SimpleBoard> board;
};

// Uses up a powerup. Its tile is left free: the unit standing there is registered by a
// later ActUpdateBoardPos.
class ActUsePowerup : public uAct {
public:
    ActUsePowerup(PowerupScript& powerup_, UnitScript& unit_, Ref<SimpleBoard> board_)
        : unit(&unit_), powerup(&powerup_), board(board_) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
    Ref<PowerupScript> powerup;
    Ref<SimpleBoard> board;
};

}  // namespace vl
