#include "utils/SurfaceLifecycle.h"

#include "utils/PlatformLog.h"

namespace {

struct Hooks {
    SurfaceLifecycle::StartHook start;
    SurfaceLifecycle::RestoreHook restore;
    bool started = false;
};

// Built on first use: the game's library may set the hooks while it is still being loaded.
Hooks& hooks() {
    static Hooks instance;
    return instance;
}

} // namespace

void SurfaceLifecycle::setHooks(StartHook start, RestoreHook restore) {
    hooks().start = std::move(start);
    hooks().restore = std::move(restore);
}

void SurfaceLifecycle::surfaceCreated(int widthPixels, int heightPixels) {
    Hooks& current = hooks();
    if (current.started) {
        if (current.restore) {
            current.restore();
        }
        return;
    }
    if (!current.start) {
        platformLog("drawing surface %dx%d created, but no game is there to start", widthPixels,
                    heightPixels);
        return;
    }
    current.started = true;
    current.start(widthPixels, heightPixels);
}
