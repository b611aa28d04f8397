/*
 * Gives tests a freshly loaded Sandbox scene and shortcuts for putting units on its board. SetUp
 * has to run first, as it fills the engine, board and gm that the helpers use; board and gm point
 * into the engine's scene and do not own anything. Calling SetUp again replaces the engine, so
 * units and pointers from before it must not be used afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.hpp"
#include "board/SimpleBoard.hpp"
#include "rules/BoardPoint.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl::test {

// The Sandbox scene with helpers to drop units from their templates onto cells.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = MakeEngine();
        ASSERT_TRUE(engine->LoadSceneNow("Sandbox"));
        engine->Step(kFrame);
        board = engine->scene().FindObjectOfType<SimpleBoard>();
        gm = engine->scene().FindObjectOfType<GameMaster>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(gm, nullptr);
    }

    // A unit from a template on a cell, started and registered on the board.
    UnitScript& Put(const std::string& templatePath, int bx, int by) {
        const ObjectTemplate* t = engine->resources().Template(templatePath);
        EXPECT_NE(t, nullptr) << templatePath;
        ObjectRef o = engine->scene().Instantiate(*t, Vec3(BoardToWorld({float(bx), float(by)})),
                                                  engine->scene().FindWithTag("ViriGroup"));
        engine->scene().RunStarts();
        board->PlacePieceOnBoard(o);
        return *o->GetComponent<UnitScript>();
    }

    // The coordinates index the tile table directly, x first, so both must lie on the board.
    TileScript& Tile(int bx, int by) { return *board->Tiles[bx][by]; }
    void Frames(int n, float dt = kFrame) { RunFrames(*engine, n, dt); }

    static constexpr float kFrame = 1.0f / 60;
    std::unique_ptr<Engine> engine;
    SimpleBoard* board = nullptr;
    GameMaster* gm = nullptr;
};

}  // namespace vl::test
