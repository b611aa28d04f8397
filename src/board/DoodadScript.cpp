/*
 * Describes MyHeight to the component registry under its own name.
 */
#include "board/DoodadScript.hpp"

#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void DoodadScript::Describe(ComponentType& type) {
    type.Field("MyHeight", &DoodadScript::MyHeight);
}

}  // namespace vl
