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

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

    // Whether any camera sees part of the cloud's picture.
    bool SeenByACamera(const SpriteRenderer& cloud) const;

private:
    void GiveRandomPicture(SpriteRenderer& cloud);
};

}  // namespace vl
