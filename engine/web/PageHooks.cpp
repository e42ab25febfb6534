#include "harness/SceneDump.h"
#include "platform/AssetArrival.h"

#include <emscripten.h>

#include <string>

// What the page's script may call, by name, from the browser.
extern "C" {

// The running scene as the harness dumps it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pethouse_dump_scene() {
    static std::string dump;
    dump = engine::dumpRunningScene();
    return dump.c_str();
}

// The page is loading the assets the splash does not need (1), or they are all in place (0).
EMSCRIPTEN_KEEPALIVE void pethouse_set_assets_pending(int pending) {
    engine::setAssetsPending(pending != 0);
}
}
