#pragma once
#include <cstdint>
#include <string_view>

namespace vl {

// Text-to-number conversions that fall back to a default instead of failing.
// Accepted: optional white space around, an optional sign, then decimal digits (for StoF also a
// decimal point and an exponent, and "inf" / "nan"). Anything else, or a value out of range,
// gives the default.
class Lib {
public:
    static std::int32_t StoI(std::string_view s, std::int32_t defaultVal);
    static std::int32_t StoI(const char* s, std::int32_t defaultVal);  // null gives the default
    static float StoF(std::string_view s, float defaultVal);
    static float StoF(const char* s, float defaultVal);
};

}  // namespace vl
