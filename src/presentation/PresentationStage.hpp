#pragma once
#include "state/Stage.hpp"

namespace vl {

// The stage as the presentation fulfils it: the scene's "LevelLoader", the main camera's
// CameraScript, the music player tagged "BGM" and the board scene's "AmbientSound". Whatever a
// scene lacks is skipped.
class PresentationStage : public Stage {
public:
    void SetNextScene(Scene& scene, const std::string& name) override;
    void LoadNextScene(Scene& scene, ObjectRef loader) override;
    bool IsSceneLoader(const SceneObject& object) const override;
    void ZoomCamera(Scene& scene, Vec2 at, float size) override;
    void ZoomCameraForDialogue(Scene& scene, Vec2 at, float size,
                               const std::vector<ObjectRef>& pieces) override;
    void ZoomCameraAtSpeed(Scene& scene, Vec2 at, float size, float speed) override;
    void ResetCamera(Scene& scene) override;
    void PlayMusic(Scene& scene, const std::string& track) override;
    void SetSceneMusic(Scene& scene, const std::string& track) override;
};

}  // namespace vl
