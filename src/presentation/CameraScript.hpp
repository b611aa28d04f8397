#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class Camera;
class ComponentType;

// Glides the scene's main camera in to a point of interest and back out to where it started.
// Each frame covers a fixed share of the remaining way, so the glide eases out as it lands.
class CameraScript : public Component {
public:
    static constexpr float kNormalSize = 2.1f;

    // Glides to `pos` and to orthographic size `customZoomSize` at the current speed.
    void ZoomTo(Vec2 pos, float customZoomSize);
    // As ZoomTo, at a new speed that stays in force for later zooms too.
    void ZoomToWithSpeed(Vec2 pos, float customZoomSize, float speed);
    // Glides back to the starting view (with reduced motion, is put there at once).
    void ResetZoom();
    // Puts the camera at once where a zoom would take it: with reduced motion, in place of a glide.
    void CutTo(Vec2 pos, float size);

    bool ZoomingIn() const { return zoomingIn_; }
    bool ZoomingOut() const { return zoomingOut_; }
    Vec3 ZoomToPoint() const { return zoomToPoint_; }
    float ZoomSize() const { return zoomSize_; }
    float ZoomSpeed() const { return zoomSpeed_; }
    Vec3 InitialPos() const { return initialPos_; }

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    // Chooses the view the camera rests in: the scene's own, moved as little as shows every piece
    // whole and clear of the buttons.
    void FrameTheBoard(Camera& camera);
    // Moves the camera a step toward the target; true once it has landed there.
    bool Approach(Camera& camera, Vec3 target, float size, bool keepSizeOnceReached);

    Vec3 initialPos_;
    Vec3 zoomToPoint_;
    bool zoomingIn_ = false;
    bool zoomingOut_ = false;
    float zoomSize_ = kNormalSize;
    float zoomSpeed_ = 7;
    int updates_ = 0;
};

}  // namespace vl
