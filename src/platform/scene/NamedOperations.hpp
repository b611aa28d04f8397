#pragma once
#include <string>
#include <string_view>

namespace vl {

class SceneObject;

// The operations data binds events to by name ("UiButton.Click"). The component registry knows
// them; the rooms that fire bindings reach them through this alone.
class NamedOperations {
public:
    virtual ~NamedOperations() = default;
    // Calls the operation on the target's first component of that type; false when the type,
    // the operation or such a component is missing.
    virtual bool Call(SceneObject& target, std::string_view component, std::string_view operation,
                      const std::string& argument) const = 0;
};

}  // namespace vl
