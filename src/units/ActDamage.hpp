#pragma once
#include <cstdint>

#include "board/SimpleBoard.hpp"
#include "platform/scene/Ref.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

// Steps that hurt, flash and remove units. All finish at once.

class ActDamage : public uAct {
public:
    ActDamage(UnitScript& unit_, std::int32_t amount) : unit(&unit_), amt(amount) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
    std::int32_t amt;
};

class ActFlash : public uAct {
public:
    explicit ActFlash(UnitScript& unit_) : unit(&unit_) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
};

// Frees the unit's tile; the body stays until destroyed.
class ActDie : public uAct {
public:
    ActDie(UnitScript& unit_, Ref<SimpleBoard> board_) : unit(&unit_), board(board_) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
    Ref<SimpleBoard> board;
};

class ActDestroy : public uAct {
public:
    explicit ActDestroy(UnitScript& unit_) : unit(&unit_) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
};

}  // namespace vl
