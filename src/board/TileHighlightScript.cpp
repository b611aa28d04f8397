/*
 * Pulses a highlight's opacity from frame to frame, or holds it at 0.8 under reduced motion.
 */
#include "board/TileHighlightScript.hpp"

#include "platform/Engine.hpp"
#include "state/Game.hpp"

namespace vl {

void TileHighlightScript::Start() {
    MyRenderer = object().GetComponent<SpriteRenderer>();
}

void TileHighlightScript::Update() {
    if (CurrentOptions().ReducedMotion) {
        opac = 0.8f;
        if (SpriteRenderer* r = MyRenderer.Get()) r->color.a = opac;
        return;
    }
    const float step = fadeSpeed * engine().time().deltaTime;
    opac += fadingOut ? -step : step;
    // After ResetFade a first step of 0.016 is below the floor, so the pulse starts at 0.2,
    // rising.
    if (opac > 1) {
        opac = 1;
        fadingOut = true;
    } else if (opac < 0.2f) {
        opac = 0.2f;
        fadingOut = false;
    }
    if (SpriteRenderer* r = MyRenderer.Get()) r->color.a = opac;
}

}  // namespace vl
