/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * object, and picks the scene's main camera.
 */
#include "platform/draw/Camera.hpp"

#include "platform/draw/Screen.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

float Camera::UnitsPerPixel() const {
    const Screen& s = scene().Service<const Screen>();
    // Size 2.5 on 720 pixels gives 5 / 720, about 0.007 units; a height of 0 counts as 1 to avoid
    // dividing by zero.
    return 2.0f * orthographicSize / static_cast<float>(s.height > 0 ? s.height : 1);
}

Vec2 Camera::ScreenToWorld(Vec2 p) const {
    const Screen& s = scene().Service<const Screen>();
    Vec2 eye = object().Position().xy();
    float k = UnitsPerPixel();
    return {eye.x + (p.x - s.width * 0.5f) * k, eye.y - (p.y - s.height * 0.5f) * k};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    const Screen& s = scene().Service<const Screen>();
    Vec2 eye = object().Position().xy();
    float k = UnitsPerPixel();
    return {(w.x - eye.x) / k + s.width * 0.5f, -(w.y - eye.y) / k + s.height * 0.5f};
}

Camera* Camera::Main(const Scene& scene) {
    // A tagged object without a Camera falls through to the search.
    if (ObjectRef tagged = scene.FindWithTag("MainCamera"))
        if (Camera* c = tagged->GetComponent<Camera>()) return c;
    return scene.FindObjectOfType<Camera>();
}

}  // namespace vl
