#pragma once

namespace vl {

class ComponentRegistry;

// The engine's own component types (sprites, camera, colliders, audio, animation, interface)
// and the fields and operations scene data may name on them.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace vl
