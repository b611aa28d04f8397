#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "rules/BoardPoint.hpp"

namespace vl {

// One-letter codes of the generated map's two grids. Off the board a lookup reads kOffBoard,
// which matches no code.
namespace MapCode {
constexpr char kOffBoard = '\0';
// Layout grid.
constexpr char Plain = 'x';
constexpr char Path = '.';
constexpr char Water = 'w';
constexpr char Doodad = 'd';
// Interaction grid ('x' is nothing there).
constexpr char Nothing = 'x';
constexpr char Camp = 'c';
constexpr char Treasure = 't';
constexpr char Powerup = 'p';
constexpr char Enemy = 'e';
constexpr char Boss = 'b';
constexpr char Blackguard = 'g';
constexpr char Challenge = 'w';
}  // namespace MapCode

// A 7 × 7 grid of map codes indexed [x, y].
class MapGrid {
public:
    MapGrid() { Fill(MapCode::Plain); }

    void Fill(char code) {
        for (auto& column : cells_)
            column.fill(code);
    }
    // The code at (x, y), or kOffBoard outside 0..6.
    char At(int x, int y) const { return IsCellOnBoard(x, y) ? cells_[x][y] : MapCode::kOffBoard; }
    char At(Cell c) const { return At(c.x, c.y); }
    void Set(int x, int y, char code) {
        if (IsCellOnBoard(x, y)) cells_[x][y] = code;
    }
    void Set(Cell c, char code) { Set(c.x, c.y, code); }
    // Column x as text, y from 0 to 6.
    std::string Column(int x) const { return std::string(cells_[x].begin(), cells_[x].end()); }

    bool operator==(const MapGrid&) const = default;

private:
    std::array<std::array<char, kBoardSize>, kBoardSize> cells_;
};

// The summary of the four neighbours of one cell: N = (x, y+1), S = (x, y−1), E = (x+1, y),
// W = (x−1, y). Each neighbour counts in at most one number; codes other than these five count
// in none.
struct TileProfile {
    std::int32_t NumOfWater = 0;
    std::int32_t NumOfPath = 0;
    std::int32_t NumOfPlain = 0;
    std::int32_t NumOfDoodads = 0;
    std::int32_t NumOfEdges = 0;
    char N = MapCode::kOffBoard, S = MapCode::kOffBoard, E = MapCode::kOffBoard, W = MapCode::kOffBoard;

    TileProfile(int x, int y, const MapGrid& map)
        : N(AtTile(x, y + 1, map)),
          S(AtTile(x, y - 1, map)),
          E(AtTile(x + 1, y, map)),
          W(AtTile(x - 1, y, map)) {
        for (char code : {N, S, E, W})
            Count(code);
    }
    static char AtTile(int x, int y, const MapGrid& map) { return map.At(x, y); }

    // Neighbours that close the cell in: water, obstacles and the board edge.
    std::int32_t Closed() const { return NumOfWater + NumOfDoodads + NumOfEdges; }

private:
    void Count(char code) {
        switch (code) {
            case MapCode::Water:
                ++NumOfWater;
                break;
            case MapCode::Path:
                ++NumOfPath;
                break;
            case MapCode::Plain:
                ++NumOfPlain;
                break;
            case MapCode::Doodad:
                ++NumOfDoodads;
                break;
            case MapCode::kOffBoard:
                ++NumOfEdges;
                break;
            default:
                break;
        }
    }
};

}  // namespace vl
