#pragma once
#include <cstdint>

namespace vl {

// Names one slot of the scene's object table in one of its lives. Generation 0 is no object.
// It is a plain value, so code that only names objects (deciding code's copies of the board)
// can carry one without reaching the object model.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

}  // namespace vl
