/*
 * Runs the game inside the host's process: SDL supplies the drawing, while frames, touches, keys
 * and pauses come as calls from the host. start() opens the screen, sets the view's frame size and
 * launches the application; after that, drawFrame() moves the game on by the time between the
 * host's frame stamps. Input is mostly turned into SDL events and given straight to the event
 * pump, without going through SDL's queue. When no renderer can be made the game still runs, only
 * without a picture.
 */
#include "utils/PhoneGame.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/TextureCache.h"
#include "utils/PlatformLog.h"

#include <algorithm>

namespace {

// Posted when the drawing context was made again, for whatever keeps its own drawing state.
constexpr const char* kComeToForeground = "ComeToForeground";
// Applied after the two stamps are subtracted as integers, so large stamps lose no precision.
constexpr double kNanosPerSecond = 1e9;

} // namespace

PhoneGame::PhoneGame() : pump_(application_) {}

PhoneGame::~PhoneGame() {
    closeScreen();
}

void PhoneGame::setAssetRoot(const std::string& directory) {
    engine::FileUtils::getInstance()->setAssetRoot(directory);
}

void PhoneGame::openScreen(int widthPixels, int heightPixels) {
    // The host process owns its signals; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platformLog("no video for the game, it runs without drawing: %s", SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow("Pet House", 0, 0, widthPixels, heightPixels, 0);
    if (window_) {
        // An accelerated renderer is tried first, then a software one. If the window is missing
        // both are skipped, and the check below reports either failure.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlRenderer_) {
        platformLog("no screen for the game, it runs without drawing: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
    // The director gets a bare pointer while this object keeps ownership, so closeScreen() must
    // take it back before the renderer goes.
    engine::Director::getInstance()->setRenderer(renderer_.get());
}

// Undoes openScreen() from the top down, since each layer uses the one below it. The checks let it
// run on a half-opened screen, and the nulling lets it run twice.
void PhoneGame::closeScreen() {
    if (renderer_) {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
    }
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void PhoneGame::start(int widthPixels, int heightPixels) {
    openScreen(widthPixels, heightPixels);
    engine::Director::getInstance()->getView().setFrameSize(
        {static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    // The launch comes last, so that code it runs already finds the frame size and, if one could
    // be made, the renderer.
    application_.applicationDidFinishLaunching();
}

void PhoneGame::restoreDrawing() {
    // Textures come first, so that whoever hears the notification finds them loaded again.
    engine::Director::getInstance()->getTextureCache().reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification(kComeToForeground);
}

void PhoneGame::surfaceSizeChanged(int widthPixels, int heightPixels) {
    // A frame without width or height would also make sendFinger() drop every touch.
    if (widthPixels <= 0 || heightPixels <= 0) {
        platformLog("drawing surface changed to %dx%d, kept the old size", widthPixels, heightPixels);
        return;
    }
    if (window_) {
        SDL_SetWindowSize(window_, widthPixels, heightPixels);
    }
    // Updated even without a window, because touches are scaled by this size.
    engine::Director::getInstance()->getView().setFrameSize(
        {static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
}

bool PhoneGame::drawFrame(std::int64_t frameTimeNanos) {
    engine::Director* director = engine::Director::getInstance();
    // Asked before and after drawing: an ended game draws no further frame, and one that ends
    // during this frame tells the host at once.
    if (director->isEnded()) {
        return false;
    }
    // The first frame, and the first after a pause, lasts one frame interval; time never runs backwards.
    const double dt =
        lastFrameNanos_
            ? std::max(0.0, static_cast<double>(frameTimeNanos - *lastFrameNanos_) / kNanosPerSecond)
            : director->getAnimationInterval();
    // Stamps of 1,000,000,000 and 1,016,000,000 give a step of 0.016 seconds; a stamp lower than
    // the last gives 0 and is still kept, so the next step is measured from it.
    lastFrameNanos_ = frameTimeNanos;
    director->drawScene(static_cast<float>(dt));
    if (sdlRenderer_) {
        SDL_RenderPresent(sdlRenderer_);
    }
    // The host hands over its input itself; SDL's own copies are dropped so that its queue never fills.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::AudioEngine::getInstance()->update();
    return !director->isEnded();
}

void PhoneGame::sendFinger(Uint32 type, const TouchPoint& touch) {
    const engine::Size frame = engine::Director::getInstance()->getView().getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = touch.id;
    // SDL finger positions are fractions of the window: x 540 in a frame 1080 wide becomes 0.5.
    // The check above keeps this from dividing by zero.
    event.tfinger.x = touch.x / frame.width;
    event.tfinger.y = touch.y / frame.height;
    pump_.handle(event);
}

// For events that are told by their type alone; the other fields stay zero.
void PhoneGame::send(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    pump_.handle(event);
}

void PhoneGame::touchBegan(const TouchPoint& touch) {
    sendFinger(SDL_FINGERDOWN, touch);
}

void PhoneGame::touchesMoved(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        sendFinger(SDL_FINGERMOTION, touch);
    }
}

void PhoneGame::touchEnded(const TouchPoint& touch) {
    sendFinger(SDL_FINGERUP, touch);
}

void PhoneGame::touchesCancelled(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        // Cancels skip the SDL event: the pump gets the point in pixels, not as a fraction, and so
        // needs no valid frame size.
        pump_.cancelTouch(touch.id, {touch.x, touch.y});
    }
}

void PhoneGame::backKey() {
    // Only the key press is sent; no release follows it.
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    pump_.handle(event);
}

void PhoneGame::pause() {
    send(SDL_APP_WILLENTERBACKGROUND);
}

void PhoneGame::resume() {
    // Without this, a pause of ten minutes would reach the game as one step of 600 seconds.
    lastFrameNanos_.reset();
    send(SDL_APP_DIDENTERFOREGROUND);
}
