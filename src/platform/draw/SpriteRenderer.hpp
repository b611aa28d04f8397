#pragma once
#include "platform/core/Math.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace vl {

// Draws one sprite at its object's place. Lower sorting orders draw first; ties go by
// creation order, so nothing flickers. A negative scale mirrors the picture.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    Material material = Material::Default;
    int sortingOrder = 0;
    // Among sprites of the same sorting order, draws straight after this object's sprites rather
    // than in its own creation order: a mark laid on a tile after the pieces were made still
    // draws under the piece standing there.
    ObjectRef drawsAfter;
};

}  // namespace vl
