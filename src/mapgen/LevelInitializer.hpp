#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

// Places the saved roster on a story map's start tiles.
class LevelInitializer : public Component {
public:
    int StartOrder() const override { return -50; }
    void LoadVorlans() {}
};

}  // namespace vl
