/*
 * Runs the game frame by frame: input methods queue SDL events and run a frame, in which the
 * Director's input callback, pumpQueued, hands them to the EventPump. Drawing goes through a
 * software renderer to a surface in memory, and a resize replaces surface and renderers together.
 * Two sizes are kept apart: frameSize_ stays as at launch and is the base for touch coordinates,
 * while windowSize_ is that of the last surface made. The Director holds a raw pointer to the
 * renderer and a callback capturing this, so both are withdrawn on teardown.
 */
#include "harness/HeadlessDriver.h"

#include "Director.h"
#include "base/Log.h"
#include "harness/SceneDump.h"
#include "platform/Application.h"
#include "platform/Renderer.h"
#include "platform/Screenshot.h"
#include "platform/View.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
// The format SDL's software blitters copy and blend fastest.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

HeadlessDriver::HeadlessDriver(Application& application, Size framePixels)
    : application_(application), pump_(application), frameSize_(framePixels) {
    Director* director = Director::getInstance();
    director->getView().setFrameSize(framePixels);
    director->setInputPump([this] { pumpQueued(); });
    pump_.setFullScreenToggle([this] { toggleFullScreen(); });
    // Without a frame to draw on nothing could be shown, dumped or screenshot: the game does not start.
    if (!makeFrame(framePixels)) {
        log("HeadlessDriver: cannot make a %.0fx%.0f frame", framePixels.width, framePixels.height);
        return;
    }
    launched_ = application_.applicationDidFinishLaunching();
}

HeadlessDriver::~HeadlessDriver() {
    // The callback goes first because it captures this. The Director is reset while the renderer
    // still exists, and the renderer goes last.
    Director* director = Director::getInstance();
    director->setInputPump(nullptr);
    director->reset();
    dropFrame();
}

bool HeadlessDriver::makeFrame(Size pixels) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixels.width),
                                              static_cast<int>(pixels.height), 32, kFrameFormat);
    if (surface_) {
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!sdlRenderer_) {
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, kFrameFormat);
    // The launch size, not this surface's size, so that a resized window shows the same frame
    // scaled.
    renderer_->keepFrameSize(static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
    Director::getInstance()->setRenderer(renderer_.get());
    windowSize_ = pixels;
    return true;
}

void HeadlessDriver::dropFrame() {
    Director::getInstance()->setRenderer(nullptr);
    // Before its SDL renderer: it drops the pictures' copies made with it.
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

void HeadlessDriver::resizeWindow(Size pixels) {
    // Capped at 1e9 before the cast, because converting a float beyond int's range is undefined. A
    // side of 0.4 truncates to 0 and is held at 1; 10000 is held at 8192.
    const auto side = [](float wanted) {
        return static_cast<float>(std::clamp(static_cast<int>(std::min(wanted, 1e9f)), 1, kMaxSide));
    };
    const Size held{side(pixels.width), side(pixels.height)};
    if (held.width != pixels.width || held.height != pixels.height) {
        log("HeadlessDriver: a %.0fx%.0f window is held at %.0fx%.0f", pixels.width, pixels.height,
            held.width, held.height);
    }
    const Size before = windowSize_;
    dropFrame();
    // A frame the machine cannot hold leaves the one before.
    if (!makeFrame(held) && !makeFrame(before)) {
        log("HeadlessDriver: cannot make a %.0fx%.0f frame", held.width, held.height);
    }
    // A new frame starts blank.
    Director::getInstance()->redraw();
}

void HeadlessDriver::toggleFullScreen() {
    if (fullScreen_) {
        resizeWindow(sizeBeforeFullScreen_);
    } else {
        // Saved before resizeWindow changes windowSize_, so that the next toggle can go back to
        // it.
        sizeBeforeFullScreen_ = windowSize_;
        resizeWindow(kDisplaySize);
    }
    fullScreen_ = !fullScreen_;
}

Point HeadlessDriver::windowPointOf(Point scenePoint) const {
    // The bars are measured in frame pixels, so they are added before scaling: with a scale of 2
    // and a left bar of 10, frame x 100 shows at window x 220. windowToFrame undoes this: 220 / 2
    // - 10 = 100.
    const Point frame = Director::getInstance()->getView().pointsToPixels().apply(scenePoint);
    const Letterbox box = letterbox();
    return {(frame.x + box.left) * box.scale, (frame.y + box.top) * box.scale};
}

Point HeadlessDriver::windowToFrame(Point windowPixels) const {
    const Letterbox box = letterbox();
    return {windowPixels.x / box.scale - box.left, windowPixels.y / box.scale - box.top};
}

HeadlessDriver::Letterbox HeadlessDriver::letterbox() const {
    // What the renderer draws with: its scale, and its viewport in frame pixels (SDL's own window mapping
    // needs a window, which this frame has not).
    float scaleX = 1, scaleY = 1;
    SDL_Rect viewport{};
    if (sdlRenderer_) {
        SDL_RenderGetScale(sdlRenderer_, &scaleX, &scaleY);
        SDL_RenderGetViewport(sdlRenderer_, &viewport);
    }
    // windowToFrame divides by the scale, so a zero one is replaced by 1. The horizontal scale
    // serves both axes.
    return {scaleX > 0 ? scaleX : 1, static_cast<float>(viewport.x), static_cast<float>(viewport.y)};
}

void HeadlessDriver::tapWindow(Point windowPixels) {
    const Point frame = windowToFrame(windowPixels);
    const Point held{std::clamp(frame.x, 0.0f, frameSize_.width),
                     std::clamp(frame.y, 0.0f, frameSize_.height)};
    queueFingerAtFrame(SDL_FINGERDOWN, held, 1);
    runFrames(1);
    queueFingerAtFrame(SDL_FINGERUP, held, 1);
    runFrames(1);
}

void HeadlessDriver::clickWindow(Point windowPixels) {
    // Unlike in tapWindow, the point is not held to the frame, so a click on a bar keeps
    // coordinates outside the picture. The casts below drop fractions of a pixel.
    const Point frame = windowToFrame(windowPixels);
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(frame.x);
    event.button.y = static_cast<int>(frame.y);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event.button.type = type;
        queue(event);
        runFrames(1);
    }
}

// Stops early once the Director has ended, so fewer frames than asked may run; a count of zero or
// less runs none.
void HeadlessDriver::runFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames && !director->isEnded(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        director->drawScene(static_cast<float>(director->getAnimationInterval()));
        if (frameObserver_) {
            frameObserver_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
}

void HeadlessDriver::wait(double seconds) {
    // At an interval of 1/60 s, 0.52 s is 31.2 intervals and runs 31 frames; less than half an
    // interval runs none.
    runFrames(static_cast<int>(std::lround(seconds / Director::getInstance()->getAnimationInterval())));
}

void HeadlessDriver::queue(const SDL_Event& event) {
    queued_.push_back(event);
}

void HeadlessDriver::pumpQueued() {
    // Only what was queued before this frame: handlers that queue more see it next frame.
    std::deque<SDL_Event> events;
    events.swap(queued_);
    for (const SDL_Event& event : events) {
        // A false result ends the game, but the rest of this batch is still handled; runFrames
        // checks for the end before its next frame.
        if (!pump_.handle(event)) {
            Director::getInstance()->end();
        }
    }
}

void HeadlessDriver::queueFinger(Uint32 type, Point scenePoint, int finger) {
    queueFingerAtFrame(type, Director::getInstance()->getView().pointsToPixels().apply(scenePoint), finger);
}

void HeadlessDriver::queueFingerAtFrame(Uint32 type, Point framePixels, int finger) {
    // SDL finger positions are fractions, so pixels are divided by the launch frame's size
    // whatever the window measures now: x 240 on a frame 960 wide becomes 0.25.
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = framePixels.x / frameSize_.width;
    event.tfinger.y = framePixels.y / frameSize_.height;
    queue(event);
}

void HeadlessDriver::touchDown(Point scenePoint, int finger) {
    queueFinger(SDL_FINGERDOWN, scenePoint, finger);
    runFrames(1);
}

void HeadlessDriver::touchMove(Point scenePoint, int finger) {
    queueFinger(SDL_FINGERMOTION, scenePoint, finger);
    runFrames(1);
}

void HeadlessDriver::touchUp(Point scenePoint, int finger) {
    queueFinger(SDL_FINGERUP, scenePoint, finger);
    runFrames(1);
}

void HeadlessDriver::tap(Point scenePoint) {
    touchDown(scenePoint);
    touchUp(scenePoint);
}

void HeadlessDriver::drag(Point from, Point to, double seconds) {
    const int steps =
        std::max(1, static_cast<int>(std::lround(seconds / Director::getInstance()->getAnimationInterval())));
    touchDown(from);
    // Starts at 1 because touchDown already covers the start point; the last step has a factor of
    // 1 and lands on the end point. A drag of 0.1 s at 1/60 s per frame makes 6 moves, and 8
    // frames with the down and the up.
    for (int i = 1; i <= steps; ++i) {
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    touchUp(to);
}

void HeadlessDriver::backKey() {
    pressKey(SDLK_AC_BACK);
}

void HeadlessDriver::pressKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    // SDL_Event is a union whose members all begin with the type, so this sets event.type too. No
    // key-up follows.
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    queue(event);
    runFrames(1);
}

void HeadlessDriver::closeRequest() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    queue(event);
    runFrames(1);
}

void HeadlessDriver::enterBackground() {
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    queue(event);
    runFrames(1);
}

void HeadlessDriver::enterForeground() {
    SDL_Event event{};
    event.type = SDL_APP_DIDENTERFOREGROUND;
    queue(event);
    runFrames(1);
}

// False without a renderer, as when the last frame could not be made.
bool HeadlessDriver::screenshot(const std::string& path) {
    return sdlRenderer_ && saveScreenshot(sdlRenderer_, path);
}

std::string HeadlessDriver::dumpScene() const {
    return dumpRunningScene();
}

} // namespace engine
