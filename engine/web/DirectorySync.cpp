#include "platform/DirectorySync.h"

#include <emscripten.h>

namespace engine {

// The page copies its settings folder to the browser's storage; a page without one keeps them in memory.
void syncDirectory(const std::string&) {
    EM_ASM({
        if (Module.saveSettings) {
            Module.saveSettings();
        }
    });
}

} // namespace engine
