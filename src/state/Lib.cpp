/*
 * Parses whole strings as numbers and returns the caller's default when anything is left over.
 * Both number types share the trimming and sign handling, and a separate float version stands in
 * where the library lacks from_chars for floats.
 */
#include "state/Lib.hpp"

#include <charconv>
#include <system_error>
#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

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
    // A lone "+" and a doubled sign as in "+-5" keep their plus, so parsing rejects them.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <class T, class... Format>
bool ParseWhole(std::string_view s, T& out, Format... format) {
    // " +42 " becomes "+42", then "42".
    s = DropPlus(Trim(s));
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out, format...);
    // For "12abc" out may already hold 12 when this returns false, so callers must then ignore it.
    return ec == std::errc() && ptr == end;
}

#ifndef __cpp_lib_to_chars
// The browser build's library parses only integers with from_chars: floats go through strtof,
// held to what from_chars accepts (no hexadecimal, no sign but a leading minus, no overflow).
template <>
bool ParseWhole(std::string_view s, float& out, std::chars_format) {
    s = DropPlus(Trim(s));
    if (s.empty() || s.front() == '+' || s.find_first_of("xX") != std::string_view::npos) return false;
    // strtof needs a terminating null, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}
#endif

}  // namespace

std::int32_t Lib::StoI(std::string_view s, std::int32_t defaultVal) {
    std::int32_t value = 0;
    return ParseWhole(s, value) ? value : defaultVal;
}

std::int32_t Lib::StoI(const char* s, std::int32_t defaultVal) {
    // Tested first because a string_view cannot be built from null.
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
