#pragma once
#include "platform/draw/Ui.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class LevelLoader;

// Rolls the credits up from below the screen at `speed` reference pixels a second, then moves on
// to the loader's next scene once they have left the top. A tap or a key skips to the end.
class CreditsRoll : public Component {
public:
    Ref<UiRect> credits;
    Ref<LevelLoader> levelLoader;
    Ref<UiText> skipHint;  // says "tap", or names the key or button that skips
    float speed = 80.0f;
    Rect creditsRect;  // the rolling block's size, taken when the roll starts

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    void Finish();
};

}  // namespace vl
