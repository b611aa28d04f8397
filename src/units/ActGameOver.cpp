/*
 * Both steps work through the scene's Stage and finish on their first poll. The game-over step
 * splits its work: building it stops the turns, clears the map in play and names the next scene,
 * and polling it starts the load.
 */
#include "units/ActGameOver.hpp"

#include "platform/Engine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "state/MapInPlay.hpp"
#include "state/Stage.hpp"

namespace vl {

ActZoomCamera::ActZoomCamera(Vec2 zoomPos, Scene& scene) : ZoomPos(zoomPos) {
    if (Camera* main = Camera::Main(scene)) camera = main->object().Ref();
}

bool ActZoomCamera::IsComplete() {
    // The handle is looked up again at the poll; if the camera's object is gone, the step ends
    // without zooming.
    if (SceneObject* o = camera.Get())
        if (Stage* stage = Stage::Of(o->scene())) stage->ZoomCamera(o->scene(), ZoomPos, 1.4f);
    return true;
}

ActGameOver::ActGameOver(TurnCycle& turns) : GM(&turns) {
    turns.StopTurns();
    // A lost map starts afresh.
    MapInPlay::Clear(turns.engine().storage());
    lvlLoader = turns.scene().Find("LevelLoader");
    if (Stage* stage = Stage::Of(turns.scene())) stage->SetNextScene(turns.scene(), "GameOver");
}

bool ActGameOver::IsComplete() {
    // Only the loader the map had when it was lost moves on.
    if (SceneObject* o = lvlLoader.Get())
        if (Stage* stage = Stage::Of(o->scene())) stage->LoadNextScene(o->scene(), lvlLoader);
    return true;
}

}  // namespace vl
