#pragma once
#include <cstdint>
#include <string>

namespace vl {

// One unit of the roster that carries over from map to map.
struct VorlanInfo {
    std::string Class;       // the unit's class name, e.g. "knight"
    std::int32_t Power = 0;  // the unit's strength, kept between maps

    bool operator==(const VorlanInfo&) const = default;
};

}  // namespace vl
