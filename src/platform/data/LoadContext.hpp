#pragma once
#include <functional>
#include <string>

#include "platform/scene/Handle.hpp"

namespace vl {

class Resources;

// Where a reference read from data goes once its object exists: a plain setter and the field it
// sets (one small function a field type, not a wrapped closure per use).
struct DeferredRef {
    void (*set)(void* field, ObjectRef target) = nullptr;
    void* field = nullptr;
    void operator()(ObjectRef target) const { set(field, target); }
};

// What a field reader needs while a scene or template is read or copied into the scene.
// In validation mode references are only checked; when copying they are resolved once every
// object of the copy exists.
struct LoadContext {
    Resources* resources = nullptr;
    bool validateOnly = false;
    std::function<bool(const std::string& localId)> hasId;
    std::function<void(const std::string& localId, DeferredRef assign)> defer;
    std::string error;    // set by a reader that fails
    bool placed = false;  // the error already starts with its place below the reader's ("keys[2]: ...")

    bool Fail(std::string why) {
        error = std::move(why);
        placed = false;
        return false;
    }
};

}  // namespace vl
