#pragma once

#include "base/Geometry.h"
#include "platform/EventPump.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;
class Renderer;

// Runs the game without a display in virtual time: every frame advances exactly one frame interval.
// Input goes in as SDL events (touches as finger events at scene points), delivered at the next frame.
// The frame can be resized as a window is: the game keeps its launch frame, shown scaled with bars.
class HeadlessDriver {
public:
    // Each side of a resized frame is held within 1 to this many pixels.
    static constexpr int kMaxSide = 8192;
    // What full screen shows on: a common desktop display.
    static constexpr Size kDisplaySize{1920, 1080};

    // Sets up an off-screen software renderer of the frame size and launches the application.
    HeadlessDriver(Application& application, Size framePixels);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    [[nodiscard]] bool launched() const { return launched_; }
    void runFrames(int frames);
    // Called after every frame with its wall-clock seconds (the frame benchmarks time a playthrough).
    void setFrameObserver(std::function<void(double seconds)> observer) {
        frameObserver_ = std::move(observer);
    }
    // Whole frames: the seconds rounded to the nearest frame count.
    void wait(double seconds);

    // Finger 1 unless told; other numbers are more fingers on the screen at once.
    void touchDown(Point scenePoint, int finger = 1);
    void touchMove(Point scenePoint, int finger = 1);
    void touchUp(Point scenePoint, int finger = 1);
    // Down, then up one frame later.
    void tap(Point scenePoint);
    // Down, one move per frame along the line, up.
    void drag(Point from, Point to, double seconds);
    void backKey();
    // A key going down with the modifiers held (KMOD_ bits).
    void pressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    // The window's close request, as the window system sends it.
    void closeRequest();
    void enterBackground();
    void enterForeground();

    // The window's new size in pixels (held within 1 to kMaxSide), as a user drags its edge; the running
    // scene is drawn on it at once, whole.
    void resizeWindow(Size pixels);
    [[nodiscard]] Size windowSize() const { return windowSize_; }
    // F11 and Alt+Enter: between the window and kDisplaySize.
    void toggleFullScreen();
    [[nodiscard]] bool fullScreen() const { return fullScreen_; }
    // Where the scene point shows in the window now, and a tap or a mouse click at a window pixel, mapped
    // into the frame as SDL maps a window's events (a touch on a bar held to the picture's edge).
    [[nodiscard]] Point windowPointOf(Point scenePoint) const;
    void tapWindow(Point windowPixels);
    void clickWindow(Point windowPixels);

    // A PNG of the last drawn frame.
    bool screenshot(const std::string& path);
    [[nodiscard]] std::string dumpScene() const;

private:
    // A new frame surface and renderers of the size, keeping the launch frame.
    bool makeFrame(Size pixels);
    void dropFrame();
    // How the frame sits in the window: its scale, and the bars' widths in frame pixels.
    struct Letterbox {
        float scale;
        float left;
        float top;
    };
    [[nodiscard]] Letterbox letterbox() const;
    [[nodiscard]] Point windowToFrame(Point windowPixels) const;
    void queueFinger(Uint32 type, Point scenePoint, int finger);
    void queueFingerAtFrame(Uint32 type, Point framePixels, int finger);
    void queue(const SDL_Event& event);
    void pumpQueued();

    Application& application_;
    EventPump pump_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::deque<SDL_Event> queued_;
    std::function<void(double)> frameObserver_;
    Size frameSize_;
    Size windowSize_;
    Size sizeBeforeFullScreen_;
    bool fullScreen_ = false;
    bool launched_ = false;
};

} // namespace engine
