#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

class SimpleBoard;
class TileScript;

// A world-space rectangle (y up) around what a sprite actually paints.
struct PaintedBox {
    float left = 0, bottom = 0, right = 0, top = 0;

    float Area() const { return right > left && top > bottom ? (right - left) * (top - bottom) : 0; }
};

// A sprite's place in the drawing order: lower orders first, ties by creation.
struct DrawRank {
    int order = 0;
    std::uint64_t serial = 0;

    bool DrawsBefore(const DrawRank& other) const {
        return order != other.order ? order < other.order : serial < other.serial;
    }
};

// The share of `thing` that a box covers.
float CoveredShare(const PaintedBox& thing, const PaintedBox& cover);

// True when scenery drawn at `sceneryRank` over `scenery` hides enough of a thing the player
// needs to see: the thing is drawn first and a fair share of it lies under the scenery.
bool HidesFromView(const PaintedBox& scenery, DrawRank sceneryRank, const PaintedBox& thing,
                   DrawRank thingRank);

// Moves an opacity toward its target at a steady rate, without overshooting.
float EaseOpacity(float alpha, float target, float ratePerSecond, float seconds);

// Tall scenery (trees, houses, towers) turns see-through while a piece (a unit, the Queen, a
// pickup), its banner or icons, or a shown tile highlight stands behind it on the screen, and
// opaque again once nothing does. Reads the board's cells and the sprites' painted bounds once
// a frame.
class SeeThroughScenery : public Component {
public:
    static constexpr float kSeeThroughAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.15f;
    // Less than this share of a figure under a tree's edge does not hide it.
    static constexpr float kHiddenShare = 0.2f;

    void Start() override;
    void Update() override;

private:
    struct Seen {
        SpriteRenderer* sprite = nullptr;  // only for this frame
        PaintedBox box;
        DrawRank rank;
    };
    struct Faded {
        Ref<SpriteRenderer> sprite;
        float restAlpha = 1;
        bool hiding = false;
    };

    // What a cell held when last looked at: an obstacle's picture, or a piece's pictures.
    struct CellLook {
        ObjectRef occupant;
        bool tall = false;
        std::vector<Ref<SpriteRenderer>> sprites;
        Ref<SpriteRenderer> highlight;
    };

    Ref<SimpleBoard> board_;
    std::array<std::array<CellLook, kBoardSize>, kBoardSize> cells_;
    std::vector<Faded> faded_;
    // Painted bounds of each picture in its own pixels, worked out once per sheet and picture.
    std::unordered_map<std::uint64_t, PaintedBox> paintedPixels_;
    // Kept between frames so a frame allocates nothing.
    std::vector<Seen> mustShow_;
    std::vector<Seen> tall_;
    DrawRank lastTall_;  // the tall obstacle drawn last this frame

    void GatherBoard();
    const CellLook& LookOf(const TileScript& tile, CellLook& look);
    bool NearScenery(Vec2 foot) const;
    void AddMustShow(const SpriteRenderer& sprite, bool middleOnly);
    bool HidesSomething(const Seen& scenery) const;
    Faded& FadedEntry(SpriteRenderer& sprite);
    void EaseAll(float seconds);
    PaintedBox PaintedBounds(const SpriteRenderer& sprite);
    const PaintedBox& PaintedPixels(const Sprite& sprite);
};

}  // namespace vl
