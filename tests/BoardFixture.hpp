#pragma once
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"

namespace vl::test {

// A scene with the 49 tiles of the game's tile template and a started board.
class BoardFixture : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene = engine->scene();
    SimpleBoard* board = nullptr;

    void SetUp() override {
        const ObjectTemplate* tile = engine->resources().Template("Prefabs/Board/Tile");
        ASSERT_NE(tile, nullptr);
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                Vec2 at = BoardToWorld({static_cast<float>(x), static_cast<float>(y)});
                ObjectRef t = scene.Instantiate(*tile, Vec3(at));
                t->GetComponent<SpriteRenderer>()->sortingOrder = 100 + x * 10 + y;
            }
        board = &scene.CreateObject("Board")->AddComponent<SimpleBoard>();
        BeforeStart();
        engine->Step(1.0f / 60);
    }
    virtual void BeforeStart() {}

    TileScript& TileAt(int x, int y) { return *board->Tiles[x][y]; }
    // A piece standing on a cell, with its sprite on a child as unit templates have it.
    ObjectRef MakePiece(const std::string& tag, int x, int y, bool spriteOnChild = false) {
        ObjectRef piece = scene.CreateObject(tag);
        piece->SetTag(tag);
        piece->SetPosition(Vec3(BoardToWorld({static_cast<float>(x), static_cast<float>(y)})));
        ObjectRef holder = spriteOnChild ? scene.CreateObject("sprite", piece) : piece;
        holder->AddComponent<SpriteRenderer>();
        return piece;
    }
};

}  // namespace vl::test
