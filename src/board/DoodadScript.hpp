#pragma once
#include <array>
#include <utility>

#include "platform/data/FieldCodec.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;

// How high an obstacle stands: arrows fly over short ones and stop at tall ones.
enum class HeightLvl { Short = 0, Tall = 1 };

template <>
struct EnumWords<HeightLvl> {
    static constexpr std::array<std::pair<HeightLvl, const char*>, 2> kWords{
        {{HeightLvl::Short, "Short"}, {HeightLvl::Tall, "Tall"}}};
};

// An obstacle standing on a tile (tag "Doodad").
class DoodadScript : public Component {
public:
    HeightLvl MyHeight = HeightLvl::Tall;

    static void Describe(ComponentType& type);
};

}  // namespace vl
