#include "harness/HeadlessDriver.h"

#include "Director.h"
#include "base/Log.h"
#include "harness/SceneDump.h"
#include "platform/Application.h"
#include "platform/Renderer.h"
#include "platform/Screenshot.h"
#include "platform/View.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
// The format SDL's software blitters copy and blend fastest.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

HeadlessDriver::HeadlessDriver(Application& application, Size framePixels)
    : application_(application), pump_(application) {
    Director* director = Director::getInstance();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(framePixels.width),
                                              static_cast<int>(framePixels.height), 32, kFrameFormat);
    if (surface_) {
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (sdlRenderer_) {
        renderer_ = std::make_unique<Renderer>(sdlRenderer_, kFrameFormat);
        director->setRenderer(renderer_.get());
    }
    director->getView().setFrameSize(framePixels);
    director->setInputPump([this] { pumpQueued(); });
    // Without a frame to draw on nothing could be shown, dumped or screenshot: the game does not start.
    if (!renderer_) {
        log("HeadlessDriver: cannot make a %.0fx%.0f frame", framePixels.width, framePixels.height);
        return;
    }
    launched_ = application_.applicationDidFinishLaunching();
}

HeadlessDriver::~HeadlessDriver() {
    Director* director = Director::getInstance();
    director->setInputPump(nullptr);
    director->reset();
    director->setRenderer(nullptr);
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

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
        if (!pump_.handle(event)) {
            Director::getInstance()->end();
        }
    }
}

void HeadlessDriver::queueFinger(Uint32 type, Point scenePoint, int finger) {
    const View& view = Director::getInstance()->getView();
    const Point pixels = view.pointsToPixels().apply(scenePoint);
    const Size frame = view.getFrameSize();
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = pixels.x / frame.width;
    event.tfinger.y = pixels.y / frame.height;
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

bool HeadlessDriver::screenshot(const std::string& path) {
    return sdlRenderer_ && saveScreenshot(sdlRenderer_, path);
}

std::string HeadlessDriver::dumpScene() const {
    return dumpRunningScene();
}

} // namespace engine
