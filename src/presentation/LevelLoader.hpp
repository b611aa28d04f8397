#pragma once
#include <string>

#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;

// Moves the game on to the next scene by name.
class LevelLoader : public Component {
public:
    std::string NextScene;

    void LoadNextLevel();
    static void Describe(ComponentType& type);
};

}  // namespace vl
