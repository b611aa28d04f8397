#include "presentation/DontDestroy.hpp"

#include "platform/scene/Scene.hpp"

namespace vl {

void DontDestroy::Awake() {
    if (scene().FindAllWithTag("BGM", true).size() > 1) {
        // Hidden at once, so it never starts playing over the music that is already on.
        object().SetActive(false);
        scene().Destroy(objectRef());
    }
    scene().KeepAcrossLoads(objectRef());
}

}  // namespace vl
