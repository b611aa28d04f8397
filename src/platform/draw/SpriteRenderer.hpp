#pragma once
#include "platform/core/Math.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

// Draws one sprite at its object's place. Lower sorting orders draw first; ties go by
// creation order, so nothing flickers. A negative scale mirrors the picture.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    Material material = Material::Default;
    int sortingOrder = 0;
};

}  // namespace vl
