/*
 * Supplies the words by which scene data names each Personality.
 */
#pragma once
#include <array>
#include <utility>

#include "platform/data/FieldCodec.hpp"
#include "rules/Personality.hpp"

namespace vl {

// A personality's word in scene data.
template <>
struct EnumWords<Personality> {
    // A further pair needs the array's count of 4 raised with it.
    static constexpr std::array<std::pair<Personality, const char*>, 4> kWords{
        {{Personality::None, "None"},
         {Personality::Aggressive, "Aggressive"},
         {Personality::Guard, "Guard"},
         {Personality::Assassin, "Assassin"}}};
};

}  // namespace vl
