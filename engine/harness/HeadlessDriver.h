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
class HeadlessDriver {
public:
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

    // A PNG of the last drawn frame.
    bool screenshot(const std::string& path);
    [[nodiscard]] std::string dumpScene() const;

private:
    void queueFinger(Uint32 type, Point scenePoint, int finger);
    void queue(const SDL_Event& event);
    void pumpQueued();

    Application& application_;
    EventPump pump_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::deque<SDL_Event> queued_;
    std::function<void(double)> frameObserver_;
    bool launched_ = false;
};

} // namespace engine
