/*
 * Moves the main camera between a resting view and a point of interest. ZoomTo and ResetZoom only
 * record a goal and raise one of two flags; Update then eases the camera a step each frame through
 * Approach until it arrives. CutTo jumps at once and drops both flags.
 */
#include "presentation/CameraScript.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "presentation/Framing.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

// Each step covers only a share of the way left, so the camera would keep creeping; this close, it
// is put on the target.
constexpr float kArrivalDistance = 0.01f;

float Distance3(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void CameraScript::Start() {
    if (Camera* main = Camera::Main(scene())) initialPos_ = main->object().Position();
}

void CameraScript::ZoomTo(Vec2 pos, float customZoomSize) {
    // With reduced motion the view stays put; the story goes on just the same.
    if (CurrentOptions().ReducedMotion) return;
    const Camera* main = Camera::Main(scene());
    zoomToPoint_ = {pos.x, pos.y, main ? main->object().Position().z : 0};
    zoomingIn_ = true;
    zoomingOut_ = false;
    zoomSize_ = customZoomSize;
}

void CameraScript::ZoomToWithSpeed(Vec2 pos, float customZoomSize, float speed) {
    // The speed stays in force for later zooms and for the way back.
    zoomSpeed_ = speed;
    ZoomTo(pos, customZoomSize);
}

void CameraScript::ResetZoom() {
    zoomingIn_ = false;
    zoomingOut_ = true;
    if (CurrentOptions().ReducedMotion) {
        CutTo(initialPos_.xy(), kNormalSize);
        // CutTo leaves the flags alone when there is no camera, so this one is lowered here too.
        zoomingOut_ = false;
    }
}

void CameraScript::CutTo(Vec2 pos, float size) {
    Camera* main = Camera::Main(scene());
    if (!main) return;
    zoomingIn_ = zoomingOut_ = false;
    main->object().SetPosition({pos.x, pos.y, main->object().Position().z});
    main->orthographicSize = size;
}

void CameraScript::Update() {
    Camera* main = Camera::Main(scene());
    if (!main) return;
    // The pieces the map starts with show their banners from their second frame.
    if (++updates_ == 2) FrameTheBoard(*main);
    if (zoomingIn_) {
        if (Approach(*main, zoomToPoint_, zoomSize_, true)) zoomingIn_ = false;
    } else if (zoomingOut_) {
        if (Approach(*main, initialPos_, kNormalSize, false)) zoomingOut_ = false;
    }
}

void CameraScript::FrameTheBoard(Camera& camera) {
    const std::vector<WorldBox> boxes = PieceBoxes(scene(), camera);
    if (boxes.empty()) return;
    const Screen& screen = engine().screen();
    const Vec2 rest = RestingView(boxes, ButtonsOnShow(scene()), initialPos_.xy(), kNormalSize,
                                  {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    if (rest == initialPos_.xy()) return;
    // Only a camera at rest is moved along. One that is zoomed in stays put and returns to the new
    // place on the next reset.
    const bool resting = !zoomingIn_ && !zoomingOut_ && camera.orthographicSize == kNormalSize &&
                         camera.object().Position() == initialPos_;
    initialPos_ = {rest.x, rest.y, initialPos_.z};
    if (resting) camera.object().SetPosition(initialPos_);
}

bool CameraScript::Approach(Camera& camera, Vec3 target, float size, bool keepSizeOnceReached) {
    SceneObject& o = camera.object();
    const Vec3 at = o.Position();
    // Arrival goes by position alone; the size is then set outright.
    if (Distance3(at, target) <= kArrivalDistance) {
        camera.orthographicSize = size;
        o.SetPosition(target);
        return true;
    }
    // At speed 2 and a frame of 0.1 seconds, a fifth of the way is covered: 10 units left become
    // 8. The clamp keeps a long frame from overshooting.
    const float t = std::clamp(engine().time().deltaTime * zoomSpeed_, 0.0f, 1.0f);
    o.SetPosition(at + (target - at) * t);
    if (!keepSizeOnceReached || camera.orthographicSize != size)
        camera.orthographicSize += (size - camera.orthographicSize) * t;
    return false;
}

void CameraScript::Describe(ComponentType& type) {
    type.Method("ResetZoom", &CameraScript::ResetZoom);
}

}  // namespace vl
