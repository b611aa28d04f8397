/*
 * Looks up component types, fields and operations by the names used in data, and runs an operation
 * on a scene object. An unknown name gives null or false, not an exception.
 */
#include "platform/data/ComponentRegistry.hpp"

#include "platform/scene/SceneObject.hpp"

namespace vl {

// The pointer leads into the map's own entry, so it is good only while this ComponentType lives.
const ComponentType::FieldReader* ComponentType::FindField(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const ComponentType::Handler* ComponentType::FindMethod(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_)
        names.push_back(name);
    return names;
}

bool ComponentRegistry::Call(SceneObject& target, std::string_view component, std::string_view operation,
                             const std::string& argument) const {
    const ComponentType* type = Find(component);
    const ComponentType::Handler* method = type ? type->FindMethod(operation) : nullptr;
    if (!method) return false;
    // Only the first matching component is called, even if the object has several. Returning
    // straight after the handler also means the loop never goes on over a list the handler may
    // have changed.
    for (const auto& c : target.Components())
        if (type->IsInstance(*c)) {
            (*method)(*c, argument);
            return true;
        }
    return false;
}

}  // namespace vl
