/*
 * Gives the built-in drawing, sound and interface components the names under which the registry
 * knows them.
 */
#include "platform/draw/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/Engine.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {

// The Engine constructor calls this before the game's own registerComponents hook and before
// Resources receives the registry, so the built-in names are present for both.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<Animator>("Animator");
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<UiText>("UiText");
    registry.Register<UiImage>("UiImage");
    registry.Register<UiButton>("UiButton");
    registry.Register<UiSlider>("UiSlider");
}

}  // namespace vl
