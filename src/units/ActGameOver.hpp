#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "units/TurnCycle.hpp"
#include "units/uAct.hpp"

namespace vl {

class Scene;

// Steps that act on the whole scene. Both finish at once.

// Asks the main camera to zoom; the zoom goes on without the queue waiting.
class ActZoomCamera : public uAct {
public:
    ActZoomCamera(Vec2 zoomPos, Scene& scene);
    bool IsComplete() override;

    ObjectRef camera;  // the main camera's object when the step was built
    Vec2 ZoomPos;
};

// The Queen is lost: the turn cycle stops as soon as this step is built, before it plays,
// and the step itself moves on to the "GameOver" scene.
class ActGameOver : public uAct {
public:
    explicit ActGameOver(TurnCycle& turns);
    bool IsComplete() override;

    Ref<TurnCycle> GM;
    ObjectRef lvlLoader;
};

}  // namespace vl
