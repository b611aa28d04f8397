/*
 * Fills the caller's registry with the game's components by calling one registering function per
 * group, board first, presentation last.
 */
#include "GameComponents.hpp"

namespace vl {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterBoardComponents(registry);
    RegisterTurnComponents(registry);
    RegisterUnitComponents(registry);
    RegisterAiComponents(registry);
    RegisterMapgenComponents(registry);
    RegisterEventComponents(registry);
    RegisterPresentationComponents(registry);
}

}  // namespace vl
