#pragma once
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
struct Sprite;

// One tile of the board: what stands on it, its terrain and its highlight.
class TileScript : public Component {
public:
    ObjectRef Occupant;
    bool IsWalkable = true;
    bool IsWater = false;
    bool IsCamp = false;
    bool IsSelectable = false;

    static constexpr Color h_blue{0.15f, 0.15f, 0.75f, 1};
    static constexpr Color h_red{0.75f, 0.15f, 0.15f, 1};
    static constexpr Color h_yellow{0.75f, 0.75f, 0, 1};
    static constexpr Color h_green{0, 0.75f, 0, 1};
    static constexpr Color h_white{1, 1, 1, 1};

    // Shows the highlight in a colour word ("blue", "red", "yellow", "green", "white");
    // any other word shows white.
    void HighlightTile(std::string colour);
    void DehighlightTile();
    // The colour word last shown, or empty while the highlight is hidden.
    std::string ShownHighlight() const;

    ObjectRef myHighlight;

    void Start() override;
    static void Describe(ComponentType& type);

private:
    const Sprite* HighlightPicture(const SpriteRenderer& renderer, const std::string& colour);
    std::string shownColour_;
    const Sprite* plainHighlight_ = nullptr;  // the template's own picture
};

}  // namespace vl
