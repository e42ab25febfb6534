#pragma once

class NativeGame;

// Holds the game the host drives and tells a first drawing surface from a later one: the first starts the
// game; later ones (the drawing context was lost and made again) restore what the lost context held.
class SurfaceLifecycle {
public:
    // Set by the library that holds the game, before the host calls in; the bridge alone has none.
    static void install(NativeGame* game);
    // The installed game, or null.
    [[nodiscard]] static NativeGame* installedGame();
    // The installed game once it has started, or null: frames and input before the start go nowhere.
    [[nodiscard]] static NativeGame* runningGame();
    static void surfaceCreated(int widthPixels, int heightPixels);
};
