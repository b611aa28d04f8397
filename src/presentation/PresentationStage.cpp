/*
 * Carries out the stage's requests by finding the right component in the given scene and passing
 * the call on. Components are looked up again at each call and never stored, so a scene change
 * leaves no stale pointer behind. Scene changes take two steps, SetNextScene to store the name and
 * LoadNextScene to go there. Most of the work is in the dialogue zoom, which fits the view around
 * the pieces and the covered parts of the screen.
 */
#include "presentation/PresentationStage.hpp"

#include "events/Dialogue.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/scene/SceneObject.hpp"
#include "presentation/BGMPlayer.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/Framing.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/LevelSoundManager.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

LevelLoader* SceneLoader(const Scene& scene) {
    ObjectRef o = scene.Find("LevelLoader");
    return o ? o->GetComponent<LevelLoader>() : nullptr;
}

// The script has to sit on the same object as the main camera; otherwise camera requests are
// dropped.
CameraScript* MainCameraScript(const Scene& scene) {
    Camera* camera = Camera::Main(scene);
    return camera ? camera->object().GetComponent<CameraScript>() : nullptr;
}

}  // namespace

void PresentationStage::SetNextScene(Scene& scene, const std::string& name) {
    // Only stores the name; nothing is loaded until LoadNextScene is called.
    if (LevelLoader* loader = SceneLoader(scene)) loader->NextScene = name;
}

void PresentationStage::LoadNextScene(Scene& scene, ObjectRef loader) {
    LevelLoader* chosen = loader ? loader->GetComponent<LevelLoader>() : nullptr;
    // A given object without a LevelLoader is treated like none, and the scene's own loader is
    // used.
    if (!chosen) chosen = SceneLoader(scene);
    if (chosen) chosen->LoadNextLevel();
}

bool PresentationStage::IsSceneLoader(const SceneObject& object) const {
    return object.GetComponent<LevelLoader>() != nullptr;
}

void PresentationStage::ZoomCamera(Scene& scene, Vec2 at, float size) {
    if (CameraScript* camera = MainCameraScript(scene)) camera->ZoomTo(at, size);
}

void PresentationStage::ZoomCameraForDialogue(Scene& scene, Vec2 at, float size,
                                              const std::vector<ObjectRef>& pieces) {
    CameraScript* script = MainCameraScript(scene);
    const Camera* camera = Camera::Main(scene);
    if (!script || !camera) return;
    // Pieces that are gone, inactive or without a box are left out, so they do not affect the
    // view.
    std::vector<WorldBox> boxes;
    for (const ObjectRef& piece : pieces)
        if (const SceneObject* o = piece.Get(); o && o->ActiveInHierarchy())
            if (WorldBox box; PieceBox(*o, *camera, box)) boxes.push_back(box);
    const Screen& screen = scene.Service<const Screen>();
    const Vec2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Clear of the box, whether it shows yet or not, and of the buttons on show.
    std::vector<Rect> covered = DialogueBoxRect(scene);
    for (const Rect& button : ButtonsOnShow(scene))
        covered.push_back(button);
    // With reduced motion the search starts from the present view, and the requested position and
    // size are not used.
    if (CurrentOptions().ReducedMotion) {
        // No glide in: the view stays, unless the pieces would not show clear of the box from it;
        // then it is put at once where they do.
        const Vec2 here = camera->object().Position().xy();
        const CameraView view = ViewShowing(boxes, covered, here, camera->orthographicSize, screenSize);
        if (view.at != here || view.size != camera->orthographicSize) script->CutTo(view.at, view.size);
        return;
    }
    // Otherwise the search starts from the requested view, and the camera moves to whatever
    // ViewShowing makes of it.
    const CameraView view = ViewShowing(boxes, covered, at, size, screenSize);
    script->ZoomTo(view.at, view.size);
}

void PresentationStage::ZoomCameraAtSpeed(Scene& scene, Vec2 at, float size, float speed) {
    if (CameraScript* camera = MainCameraScript(scene)) camera->ZoomToWithSpeed(at, size, speed);
}

void PresentationStage::ResetCamera(Scene& scene) {
    if (CameraScript* camera = MainCameraScript(scene)) camera->ResetZoom();
}

void PresentationStage::PlayMusic(Scene& scene, const std::string& track) {
    ObjectRef o = scene.FindWithTag("BGM");
    BGMPlayer* player = o ? o->GetComponent<BGMPlayer>() : nullptr;
    if (!player) return;
    if (track.empty())
        player->StopMusic();
    else
        player->PlayMusic(track);
}

void PresentationStage::SetSceneMusic(Scene& scene, const std::string& track) {
    // Sets the track on the scene's sound manager without starting it; PlayMusic is the call that
    // reaches the player.
    if (ObjectRef ambient = scene.Find("AmbientSound"))
        if (auto* sound = ambient->GetComponent<LevelSoundManager>()) sound->MusicTrack = track;
}

}  // namespace vl
