#pragma once
#include <gtest/gtest.h>

#include <string>

#include "events/TrapScript.hpp"
#include "state/Game.hpp"
#include "units/SandboxFixture.hpp"

namespace vl::test {

// The sandbox with trigger objects made by hand: a trigger on a cell and its steps as children.
class EventTest : public SandboxTest {
protected:
    void SetUp() override {
        Game::current.reset();
        SandboxTest::SetUp();
    }
    void TearDown() override { Game::current.reset(); }

    TrapScript& Trigger(int bx, int by, const std::string& tag = "PlayerUnit") {
        ObjectRef o = engine->scene().CreateObject("Trigger");
        auto& trap = o->AddComponent<TrapScript>();
        trap.GM = gm;
        trap.Tile = &Tile(bx, by);
        trap.TagToActivate = tag;
        return trap;
    }
    template <class Effect>
    Effect& Step(TrapScript& trigger) {
        ObjectRef child = engine->scene().CreateObject("Step", trigger.objectRef());
        return child->AddComponent<Effect>();
    }
    // Moves a piece onto a cell and records it there, as the end of a unit's move does.
    void MoveTo(UnitScript& unit, int bx, int by) {
        board->RemovePieceFromBoard(unit.objectRef());
        unit.object().SetPosition(Vec3(BoardToWorld({float(bx), float(by)})));
        board->PlacePieceOnBoard(unit.objectRef());
    }
    bool Holding(const Component& c) const {
        for (const ObjectRef& r : gm->WaitingOn)
            if (r.Get() == &c.object()) return true;
        return false;
    }
    static bool Gone(const ObjectRef& o) { return !o; }
};

}  // namespace vl::test
