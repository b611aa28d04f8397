#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

// The row of status icons beside a unit; its unit keeps it in place when it turns.
class StatusUIScript : public Component {};

}  // namespace vl
