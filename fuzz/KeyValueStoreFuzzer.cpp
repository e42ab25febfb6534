// The settings file: any bytes give values or the defaults, and what the store writes back reads the same.
#include "ParseVerdict.h"
#include "ScratchFolder.h"
#include "platform/KeyValueStore.h"

namespace {
constexpr const char* kKeys[] = {"isMusicOpen", "isSoundOpen"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = (ScratchFolder::get().path() / "settings").string();
    ScratchFolder::get().write("settings/settings.txt", data, size);
    engine::KeyValueStore store(folder);
    engine::KeyValueStore falseByDefault(folder);
    bool values[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        values[i] = store.getBoolForKey(kKeys[i], true);
        // A switch that reads the same whatever the default was read from the file.
        if (values[i] == falseByDefault.getBoolForKey(kKeys[i], false)) {
            noteInputParsed();
        }
    }
    // Flipping the first switch makes the store write its whole file again.
    values[0] = !values[0];
    store.setBoolForKey(kKeys[0], values[0]);
    if (!store.flush()) {
        __builtin_trap();
    }
    // The flipped switch is in the file, and the other reads as before.
    engine::KeyValueStore reread(folder);
    if (reread.getBoolForKey(kKeys[0], !values[0]) != values[0]) {
        __builtin_trap();
    }
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (reread.getBoolForKey(kKeys[i], true) != values[i]) {
            __builtin_trap();
        }
    }
    return 0;
}
