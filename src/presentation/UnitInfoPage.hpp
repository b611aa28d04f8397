#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
struct Sprite;
class UiImage;
class UiText;

// The diary's right page for one unit class: its title, its description, its portrait and a
// picture of how it moves.
class UnitInfoPage : public Component {
public:
    Ref<UiText> Title;
    Ref<UiText> Abilities;
    Ref<UiImage> DudeImg;
    Ref<UiImage> MovementImg;
    std::vector<const Sprite*> unitSprites;  // portraits, in the class table's order
    std::vector<const Sprite*> moveSprites;  // movement pictures, in the class table's order
    Vec3 DudeImgStartPos;                    // the portrait's home offset, recorded at first use

    // Fills the page for a class; an unknown class leaves the page as it was.
    void SetupPage(const std::string& unitClass);
    static void Describe(ComponentType& type);

    // The mounted dragoon's portrait stands this much higher, so the horse fits the frame.
    static constexpr float kDragoonLift = 15;

private:
    bool startRecorded_ = false;
};

}  // namespace vl
