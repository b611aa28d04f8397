#pragma once

namespace vl {

class ComponentRegistry;

// Every game component type that scene data may name, subsystem by subsystem.
void RegisterGameComponents(ComponentRegistry& registry);

void RegisterBoardComponents(ComponentRegistry& registry);
void RegisterTurnComponents(ComponentRegistry& registry);
void RegisterUnitComponents(ComponentRegistry& registry);
void RegisterAiComponents(ComponentRegistry& registry);
void RegisterMapgenComponents(ComponentRegistry& registry);
void RegisterEventComponents(ComponentRegistry& registry);
void RegisterPresentationComponents(ComponentRegistry& registry);

}  // namespace vl
