#include "state/Lib.hpp"

#include <charconv>
#include <system_error>

namespace vl {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes a minus but not a plus.
std::string_view DropPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <class T, class... Format>
bool ParseWhole(std::string_view s, T& out, Format... format) {
    s = DropPlus(Trim(s));
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out, format...);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::int32_t Lib::StoI(std::string_view s, std::int32_t defaultVal) {
    std::int32_t value = 0;
    return ParseWhole(s, value) ? value : defaultVal;
}

std::int32_t Lib::StoI(const char* s, std::int32_t defaultVal) {
    return s == nullptr ? defaultVal : StoI(std::string_view(s), defaultVal);
}

float Lib::StoF(std::string_view s, float defaultVal) {
    float value = 0.0f;
    return ParseWhole(s, value, std::chars_format::general) ? value : defaultVal;
}

float Lib::StoF(const char* s, float defaultVal) {
    return s == nullptr ? defaultVal : StoF(std::string_view(s), defaultVal);
}

}  // namespace vl
