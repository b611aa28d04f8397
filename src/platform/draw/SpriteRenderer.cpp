/*
 * Publishes the sprite renderer's fields to the component registry under text names, including
 * `enabled`, which comes from the Component base.
 */
#include "platform/draw/SpriteRenderer.hpp"

#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void SpriteRenderer::Describe(ComponentType& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("enabled", &SpriteRenderer::enabled);
}

}  // namespace vl
