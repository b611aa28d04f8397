#pragma once

namespace vl {

class Scene;
struct SceneDesc;

// Builds every object of a scene's data in the running scene.
void SpawnScene(Scene& scene, const SceneDesc& desc);

}  // namespace vl
