#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Expected.hpp"
#include "platform/draw/Animator.hpp"

namespace vl {

class Resources;

// Reads an animation ("*.anim.json", described beside AnimatorController). With resources, a
// sprite track's sheet is loaded and its frames filled in; without, only the form is checked.
Expected<AnimatorController> ReadAnimatorController(const nlohmann::json& data, const std::string& file,
                                                    Resources* resources = nullptr);

}  // namespace vl
