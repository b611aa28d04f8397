#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

// The banner over a unit that shows its strength; its unit keeps it in place when it turns.
class PowBannerScript : public Component {};

}  // namespace vl
