/*
 * Hands a save flush from C++ to the page's own JavaScript.
 */
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

namespace vl {

void WebStorage::Flush() {
    EM_ASM({ Module.vorlans.flush(); });
}

}  // namespace vl
