#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

// Keeps its object (the music) alive across scene loads. A second music object, made by a later
// scene while the first still plays, removes itself: one music object plays across all scenes.
class DontDestroy : public Component {
public:
    void Awake() override;
};

}  // namespace vl
