// The harness scripts: parsed into commands of the right shape, or refused with a message naming the line.
#include "ParseVerdict.h"
#include "harness/Script.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::Script> script = engine::Script::parse(text, error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) {
            __builtin_trap();
        }
        return 0;
    }
    if (!script->commands().empty()) {
        noteInputParsed();
    }
    for (const engine::Script::Command& command : script->commands()) {
        if (command.line < 1 || command.name.empty()) {
            __builtin_trap();
        }
        for (const double number : command.numbers) {
            if (!std::isfinite(number)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
