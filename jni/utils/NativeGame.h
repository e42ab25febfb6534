#pragma once

#include <cstdint>
#include <span>
#include <string>

// The game inside the phone's library as the host's activity and renderer drive it. Every call comes on
// the renderer's thread, the game's main thread. Points are surface pixels, origin top-left, y down.
class NativeGame {
public:
    struct TouchPoint {
        int id;
        float x;
        float y;
    };

    virtual ~NativeGame() = default;

    // Where the game's asset tree lies; before the game starts.
    virtual void setAssetRoot(const std::string& directory) = 0;
    // The first drawing surface: the frame takes its size and the game launches.
    virtual void start(int widthPixels, int heightPixels) = 0;
    // A later surface: the lost drawing context is made again, and what it held with it.
    virtual void restoreDrawing() = 0;
    virtual void surfaceSizeChanged(int widthPixels, int heightPixels) = 0;
    // One frame at the host's frame time; false once the game has ended and the host should close.
    virtual bool drawFrame(std::int64_t frameTimeNanos) = 0;
    virtual void touchBegan(const TouchPoint& touch) = 0;
    virtual void touchesMoved(std::span<const TouchPoint> touches) = 0;
    virtual void touchEnded(const TouchPoint& touch) = 0;
    virtual void touchesCancelled(std::span<const TouchPoint> touches) = 0;
    virtual void backKey() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};
