#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Expected.hpp"

namespace vl {

// Deeper than any data file needs; shallow enough that every walk over the value stays far
// from the end of the stack.
constexpr int kMaxJsonDepth = 512;

// Parses the JSON text of a data file. A syntax error, a number out of range or nesting past
// kMaxJsonDepth is refused with "file:line:column: reason"; nothing throws.
Expected<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file);

}  // namespace vl
