#pragma once
#include <array>
#include <utility>

#include "platform/scene/Component.hpp"
#include "platform/data/FieldCodec.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

enum class Personality { None, Aggressive, Guard, Assassin };

template <>
struct EnumWords<Personality> {
    static constexpr std::array<std::pair<Personality, const char*>, 4> kWords{
        {{Personality::None, "None"},
         {Personality::Aggressive, "Aggressive"},
         {Personality::Guard, "Guard"},
         {Personality::Assassin, "Assassin"}}};
};

// An enemy's decisions. (Until the enemy AI is built it never picks a tile.)
class EnemyAI : public Component {
public:
    Personality personality = Personality::None;

    TileScript* SelectTile(SimpleBoard& board);
    static void Describe(ComponentType& type);
};

}  // namespace vl
