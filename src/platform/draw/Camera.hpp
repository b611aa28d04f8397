#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class Scene;

// An orthographic camera looking at the world from its object's position.
// `orthographicSize` is half the height of the view in world units.
class Camera : public Component {
public:
    float orthographicSize = 2.5f;
    Color background{0.1f, 0.12f, 0.16f, 1};

    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    // The camera of the object tagged "MainCamera", or the first camera.
    static Camera* Main(const Scene& scene);
};

}  // namespace vl
