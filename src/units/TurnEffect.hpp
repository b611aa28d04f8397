#pragma once
#include "platform/scene/Ref.hpp"

namespace vl {

class UnitScript;

// A condition that waits for its unit's next turn start. The constructor shows the condition
// at once; Resolve lifts it.
class TurnEffect {
public:
    explicit TurnEffect(UnitScript& owner);
    virtual ~TurnEffect() = default;
    virtual void Resolve() {}

    Ref<UnitScript> unit;
};

// Camp or hold rest: heals 2 at the next turn start.
class EffResting : public TurnEffect {
public:
    explicit EffResting(UnitScript& owner);
    void Resolve() override;
};

// The knight's raised shield, lasting through the other side's phase.
class EffShield : public TurnEffect {
public:
    explicit EffShield(UnitScript& owner);
    void Resolve() override;
};

// An inquisitor's reload: loaded in time to shoot in its next turn.
class EffLoading : public TurnEffect {
public:
    explicit EffLoading(UnitScript& owner) : TurnEffect(owner) {}
    void Resolve() override;
};

// The unit loses its next turn; the stun lifts at that turn's start.
class EffStunned : public TurnEffect {
public:
    explicit EffStunned(UnitScript& owner);
    void Resolve() override;
};

}  // namespace vl
