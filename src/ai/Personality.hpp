/*
 * Lists the ways an enemy can choose its target and pairs each value with its word.
 */
#pragma once
#include <array>
#include <utility>

#include "platform/data/FieldCodec.hpp"

namespace vl {

// How an enemy picks its target.
enum class Personality { None, Aggressive, Guard, Assassin };

template <>
struct EnumWords<Personality> {
    // The size is written out, so a new value needs both a pair and a larger count.
    static constexpr std::array<std::pair<Personality, const char*>, 4> kWords{
        {{Personality::None, "None"},
         {Personality::Aggressive, "Aggressive"},
         {Personality::Guard, "Guard"},
         {Personality::Assassin, "Assassin"}}};
};

}  // namespace vl
