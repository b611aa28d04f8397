#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/QueenStep.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

// The Queen's royal path: one tile per cycle, from her start to her destination.
class QueenAI : public Component {
public:
    std::vector<Ref<TileScript>> PathTiles;  // as the scene lays it out; moved into RoyalPath at start
    std::vector<Vec2> Path;                  // the same given by board cells, appended after PathTiles
    std::deque<Ref<TileScript>> RoyalPath;   // still to walk; the front is the next step
    std::int32_t TotalTurns = 0;             // tiles put in since the path was last cleared

    void Start() override;

    // The next tile of the path, her own tile while it is blocked, or none once she has arrived.
    TileScript* SelectTile(SimpleBoard& Board);
    // What SelectTile would answer now, without taking a step.
    TileScript* NextTile(const SimpleBoard& Board) const;
    void EnqueuePathTile(TileScript& tile);
    void ClearRoyalPath();
    // The number of the step she is on: 1 before the first, the path's length at the end.
    std::int32_t TurnCount() const;

    // The cells of the tiles still to walk, front first.
    std::vector<Cell> RemainingCells() const;

    static void Describe(ComponentType& type);

private:
    void DropVanishedTiles();
    QueenStep NextStep(const SimpleBoard& Board) const;
    TileScript* TileOf(const SimpleBoard& Board, const QueenStep& step) const;
};

}  // namespace vl
