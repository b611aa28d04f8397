/*
 * Fades the highlight's sprite in and out: each frame moves a running opacity and writes a rounded
 * copy of it as alpha.
 */
#include "board/TileHighlightScript.hpp"

#include <cmath>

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
    if (opac > 1) {
        opac = 1;
        fadingOut = true;
    } else if (opac < 0.2f) {
        // After ResetFade the opacity is 0, so the first small step lifts it straight to 0.2,
        // still rising.
        opac = 0.2f;
        fadingOut = false;
    }
    if (SpriteRenderer* r = MyRenderer.Get()) r->color.a = Shown(opac);
}

float TileHighlightScript::Shown(float opacity) {
    return std::round(opacity * kSteps) / kSteps;
}

}  // namespace vl
