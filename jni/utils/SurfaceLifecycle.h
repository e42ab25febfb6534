#pragma once

#include <functional>

// What the game does when the host renderer creates its drawing surface: the first time the game starts;
// later times (the drawing context was lost and made again) it restores what the lost context held.
class SurfaceLifecycle {
public:
    using StartHook = std::function<void(int widthPixels, int heightPixels)>;
    using RestoreHook = std::function<void()>;

    // Set by the library that holds the game, before the host renderer calls in.
    static void setHooks(StartHook start, RestoreHook restore);
    static void surfaceCreated(int widthPixels, int heightPixels);
};
