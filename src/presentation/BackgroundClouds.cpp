/*
 * Spawns a set of clouds, drifts them left and sends one back to the right once it has passed x =
 * 0 out of every camera's view. Three lists share one index per cloud: its renderer, its exact x
 * and the x its object last had. Start fills them in step. Update moves the exact x, shows it
 * snapped to a screen pixel and reads the object's position back, so a move made elsewhere is
 * noticed on the next frame.
 */
#include "presentation/BackgroundClouds.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl {

void BackgroundClouds::Start() {
    if (!prefabCloud) return;
    Random& random = engine().random();
    for (std::int32_t i = 0; i < NumberOfClouds; ++i) {
        ObjectRef cloud = scene().Instantiate(*prefabCloud, {}, objectRef());
        SpriteRenderer* renderer = cloud ? cloud->GetComponent<SpriteRenderer>() : nullptr;
        // Skipped before any list grows, so the three lists keep matching indices.
        if (!renderer) continue;
        GiveRandomPicture(*renderer);
        const float x = random.FloatInclusive(1, 8);
        cloud->SetPosition({OnWholePixel(x), random.FloatInclusive(-2, 2), 0});
        clouds.emplace_back(renderer);
        cloudX.push_back(x);
        shownX.push_back(cloud->Position().x);
    }
}

float BackgroundClouds::OnWholePixel(float x) const {
    const Camera* camera = Camera::Main(scene());
    const Screen& screen = const_cast<BackgroundClouds*>(this)->engine().screen();
    if (!camera || screen.height <= 0 || !(camera->orthographicSize > 0)) return x;
    // orthographicSize is half the view's height: a size of 5 on a screen 1000 pixels high gives
    // 0.01 units per pixel.
    const float unitsPerPixel = 2 * camera->orthographicSize / static_cast<float>(screen.height);
    const float eye = camera->object().Position().x;
    // Pixels are counted from the camera, not from the world's origin. With the eye at 0 and 0.01
    // units per pixel, 3.014 becomes 3.01.
    return eye + std::round((x - eye) / unitsPerPixel) * unitsPerPixel;
}

void BackgroundClouds::Update() {
    const float step = cloudSpeed * engine().time().deltaTime;
    Random& random = engine().random();
    for (std::size_t i = 0; i < clouds.size() && i < cloudX.size() && i < shownX.size(); ++i) {
        SpriteRenderer* cloud = clouds[i].Get();
        if (!cloud) continue;
        SceneObject& o = cloud->object();
        const Vec3 at = o.Position();
        if (at.x != shownX[i]) cloudX[i] = at.x;
        // The exact x carries the drift. At speed 0.2 and 60 frames a second a step is about
        // 0.0033, less than half a 0.01 pixel, so stepping the rounded x would leave the cloud
        // stuck.
        cloudX[i] -= step;
        o.SetPosition({OnWholePixel(cloudX[i]), at.y, 0});
        // The cheap test on x comes first and spares most frames the camera search. It also keeps
        // a cloud just put back on the right, still unseen, from being sent back again.
        if (cloudX[i] <= 0 && !SeenByACamera(*cloud)) {
            GiveRandomPicture(*cloud);
            cloudX[i] = random.FloatInclusive(8.25f, 9.5f);
            o.SetPosition({OnWholePixel(cloudX[i]), random.FloatInclusive(-2, 2), 0});
        }
        shownX[i] = o.Position().x;
    }
}

void BackgroundClouds::GiveRandomPicture(SpriteRenderer& cloud) {
    if (cloudSprites.empty()) return;
    // Both ends of the draw are included; the check above keeps this from being -1.
    const auto last = static_cast<std::int32_t>(cloudSprites.size()) - 1;
    cloud.sprite = cloudSprites[static_cast<std::size_t>(engine().random().IntInclusive(0, last))];
}

bool BackgroundClouds::SeenByACamera(const SpriteRenderer& cloud) const {
    const Sprite* s = cloud.sprite;
    if (!s || !cloud.IsActiveAndEnabled()) return false;
    const SceneObject& o = cloud.object();
    const Vec3 at = o.Position();
    const Vec3 scale = o.LocalScale();
    const float w = static_cast<float>(s->width) / s->pixelsPerUnit * std::fabs(scale.x);
    const float h = static_cast<float>(s->height) / s->pixelsPerUnit * std::fabs(scale.y);
    // A picture 2 units wide with its pivot at 0.5, placed at x = 3, spans 2 to 4.
    const float left = at.x - s->pivot.x * w, bottom = at.y - s->pivot.y * h;
    const Screen& screen = const_cast<BackgroundClouds*>(this)->engine().screen();
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / screen.height : 1;
    const auto sees = [&](const Camera& camera) {
        const Vec2 eye = camera.object().Position().xy();
        const float halfH = camera.orthographicSize, halfW = halfH * aspect;
        return left < eye.x + halfW && left + w > eye.x - halfW && bottom < eye.y + halfH &&
               bottom + h > eye.y - halfH;
    };
    // A cloud drifting out of sight is asked about every frame: the main camera answers for most,
    // and only a cloud it does not see has every camera looked for.
    if (const Camera* main = Camera::Main(scene()); main && main->IsActiveAndEnabled() && sees(*main))
        return true;
    // The walk visits every object, so this flag spares later cameras the test.
    bool seen = false;
    scene().ForEachObject([&](SceneObject& viewer) {
        const Camera* camera = viewer.GetComponent<Camera>();
        if (!seen && camera && camera->IsActiveAndEnabled()) seen = sees(*camera);
    });
    return seen;
}

void BackgroundClouds::Describe(ComponentType& type) {
    type.Field("prefabCloud", &BackgroundClouds::prefabCloud)
        .Field("cloudSprites", &BackgroundClouds::cloudSprites)
        .Field("NumberOfClouds", &BackgroundClouds::NumberOfClouds)
        .Field("cloudSpeed", &BackgroundClouds::cloudSpeed);
}

}  // namespace vl
