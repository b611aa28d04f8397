#pragma once

namespace vl {

// Enumerations list their words once, beside the enumeration, and data files name values by them:
//   template <> struct EnumWords<Personality> { static constexpr std::pair<Personality, const char*> kWords[]
//   = {...}; };
template <class E>
struct EnumWords;

}  // namespace vl
