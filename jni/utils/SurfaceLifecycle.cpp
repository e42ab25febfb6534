/*
 * Keeps one slot with the installed game and a flag for whether it has started. install() has to
 * come before surfaceCreated(), whose first call then starts the game.
 */
#include "utils/SurfaceLifecycle.h"

#include "utils/NativeGame.h"
#include "utils/PlatformLog.h"

namespace {

struct Slot {
    NativeGame* game = nullptr;
    bool started = false;
};

// Built on first use: the game's library may install its game while it is still being loaded.
Slot& slot() {
    static Slot instance;
    return instance;
}

} // namespace

void SurfaceLifecycle::install(NativeGame* game) {
    // Installing also clears the flag, so the next surface starts the new game.
    slot() = {game, false};
}

NativeGame* SurfaceLifecycle::installedGame() {
    return slot().game;
}

NativeGame* SurfaceLifecycle::runningGame() {
    return slot().started ? slot().game : nullptr;
}

void SurfaceLifecycle::surfaceCreated(int widthPixels, int heightPixels) {
    Slot& current = slot();
    if (!current.game) {
        platformLog("drawing surface %dx%d created, but no game is there to start", widthPixels,
                    heightPixels);
        return;
    }
    if (current.started) {
        current.game->restoreDrawing();
        return;
    }
    // Set first, so runningGame() already returns the game while start() runs.
    current.started = true;
    current.game->start(widthPixels, heightPixels);
}
