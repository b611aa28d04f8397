#pragma once
#include <cstdint>
#include <vector>

#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
struct ObjectTemplate;

// Clouds drifting left behind the board; one that has left the view comes back from the right
// with a new picture.
class BackgroundClouds : public Component {
public:
    const ObjectTemplate* prefabCloud = nullptr;
    std::vector<const Sprite*> cloudSprites;
    std::int32_t NumberOfClouds = 7;
    float cloudSpeed = 0.2f;
    std::vector<Ref<SpriteRenderer>> clouds;
    // Where each cloud really is across; it is shown at the nearest whole screen pixel. A cloud
    // moved from elsewhere is taken from where it was put.
    std::vector<float> cloudX, shownX;

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

    // Whether any camera sees part of the cloud's picture.
    bool SeenByACamera(const SpriteRenderer& cloud) const;

private:
    void GiveRandomPicture(SpriteRenderer& cloud);
    // `x` moved to the nearest whole pixel of the main camera's view, so a cloud drifting a
    // fraction of a pixel a frame changes the picture only when it lands on the next pixel, as the
    // screen shows it anyway, and an idle board is not redrawn under it every frame.
    float OnWholePixel(float x) const;
};

}  // namespace vl
