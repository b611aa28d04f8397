#pragma once

namespace vl {

// How an enemy picks its target.
enum class Personality { None, Aggressive, Guard, Assassin };

}  // namespace vl
