#include "units/ActGameOver.hpp"

#include "platform/Engine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "state/MapInPlay.hpp"

namespace vl {

ActZoomCamera::ActZoomCamera(Vec2 zoomPos, Scene& scene) : ZoomPos(zoomPos) {
    if (Camera* main = Camera::Main(scene)) camera = main->object().GetComponent<CameraScript>();
}

bool ActZoomCamera::IsComplete() {
    if (CameraScript* c = camera.Get()) c->ZoomTo(ZoomPos, 1.4f);
    return true;
}

ActGameOver::ActGameOver(TurnCycle& turns) : GM(&turns) {
    turns.StopTurns();
    // A lost map starts afresh.
    MapInPlay::Clear(turns.engine().storage());
    lvlLoader = ComponentOf<LevelLoader>(turns.scene().Find("LevelLoader"));
    if (LevelLoader* l = lvlLoader.Get()) l->NextScene = "GameOver";
}

bool ActGameOver::IsComplete() {
    if (LevelLoader* l = lvlLoader.Get()) l->LoadNextLevel();
    return true;
}

}  // namespace vl
