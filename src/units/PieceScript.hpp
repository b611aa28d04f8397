#pragma once
#include <cstdint>

#include "platform/scene/Component.hpp"

namespace vl {

// What every piece on the board has; its side is told by its object's tag.
class PieceScript : public Component {
public:
    std::int32_t Team = 0;
};

}  // namespace vl
