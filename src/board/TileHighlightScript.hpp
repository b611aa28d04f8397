#pragma once
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

// Makes a shown highlight pulse between 0.2 and full opacity, 0.8 seconds each way.
class TileHighlightScript : public Component {
public:
    // The pulse is shown in steps of a twentieth, one every three frames at 60 a second: as smooth
    // to the eye as every frame, and a waiting board is redrawn under the highlights a third as often.
    static constexpr float kSteps = 20;
    static float Shown(float opacity);

    void ResetFade() {
        opac = 0;
        fadingOut = false;
    }
    void Start() override;
    void Update() override;

    float Opacity() const { return opac; }

private:
    Ref<SpriteRenderer> MyRenderer;
    bool fadingOut = false;
    float opac = 0;
    float fadeSpeed = 1.0f;
};

}  // namespace vl
