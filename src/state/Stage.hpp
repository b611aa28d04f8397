#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

class SceneObject;

// What the rules ask of the presentation: moving on to another scene, the camera's glides and
// the music. The presentation offers its one stage to every scene; a scene without it (an engine
// with only some rooms registered) plays on with nothing shown or heard.
class Stage {
public:
    virtual ~Stage() = default;

    // The scene the scene's "LevelLoader" moves on to next.
    virtual void SetNextScene(Scene& scene, const std::string& name) = 0;
    // Starts the transition to the next scene through the loader on `loader`, or through the
    // scene's own "LevelLoader" when `loader` carries none.
    virtual void LoadNextScene(Scene& scene, ObjectRef loader = {}) = 0;
    // `object` carries a loader that moves on to another scene.
    virtual bool IsSceneLoader(const SceneObject& object) const = 0;

    // Glides the main camera to `at` and to orthographic size `size`.
    virtual void ZoomCamera(Scene& scene, Vec2 at, float size) = 0;
    // As ZoomCamera, at a speed that stays in force for later glides too.
    virtual void ZoomCameraAtSpeed(Scene& scene, Vec2 at, float size, float speed) = 0;
    // As ZoomCamera for a dialogue: moved, and widened, as little as keeps every one of `pieces`
    // (banner and all) in view above the dialogue box.
    virtual void ZoomCameraForDialogue(Scene& scene, Vec2 at, float size,
                                       const std::vector<ObjectRef>& pieces) = 0;
    // Glides the main camera back to the view it rests in.
    virtual void ResetCamera(Scene& scene) = 0;

    // Switches the music to a track by name; an empty name stops it.
    virtual void PlayMusic(Scene& scene, const std::string& track) = 0;
    // The track a board scene asks for as it starts.
    virtual void SetSceneMusic(Scene& scene, const std::string& track) = 0;

    // The stage the presentation offered to this scene, or none.
    static Stage* Of(const Scene& scene) { return scene.FindService<Stage>(); }
};

}  // namespace vl
