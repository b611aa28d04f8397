#pragma once

namespace vl {

class Scene;
struct SceneSpec;

// Builds every object of a scene's data in the running scene.
void SpawnScene(Scene& scene, const SceneSpec& spec);

}  // namespace vl
