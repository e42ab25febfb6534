#include "platform/WindowRunner.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "platform/AudioEngine.h"
#include "platform/EventPump.h"
#include "platform/FrameLoop.h"
#include "platform/MappedLibraries.h"
#include "platform/Renderer.h"
#include "platform/View.h"

#include <SDL.h>

#include <memory>

namespace engine {

namespace {

// Owns both SDL handles; either may be null after a failed start. The renderer goes before the
// window it draws into. A copy would destroy the same handles twice.
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlWindow() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
};

bool openWindow(SdlWindow& out, const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(options.size.width),
                   static_cast<int>(options.size.height)};
    if (options.fullscreen || options.kiosk) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager to enlarge it, a full-screen window covers the screen only when made that
        // large.
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(0, &screen) == 0) {
            place = screen;
        }
    }
    out.window = SDL_CreateWindow("Pet House", place.x, place.y, place.w, place.h, flags);
    if (!out.window) {
        log("cannot open the window: %s", SDL_GetError());
        return false;
    }
    out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!out.renderer) {
        out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!out.renderer) {
        log("cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

// For SDL's software renderer: textures in the window's own channel layout, with alpha, which SDL's
// blitters copy and blend fastest; 0 (the renderer's default) otherwise.
Uint32 textureFormatFor(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int depth = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 ||
        !SDL_PixelFormatEnumToMasks(SDL_GetWindowPixelFormat(window), &depth, &r, &g, &b, &a) || depth < 24) {
        return 0;
    }
    // The bits no colour channel uses become alpha: masks 0xFF0000, 0xFF00 and 0xFF leave
    // 0xFF000000, which gives ARGB8888.
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    return format == SDL_PIXELFORMAT_UNKNOWN ? 0 : format;
}

// What a running window holds; shared with the frame loop, which in the browser outlives runInWindow.
struct WindowSession {
    explicit WindowSession(Application& application) : pump(application) {}
    SdlWindow sdl;
    std::unique_ptr<Renderer> renderer;
    EventPump pump;
    bool quit = false;
    std::string firstFrameLibraries;
};

// One frame of dt seconds; false once the game has ended or the window closed.
bool runFrame(WindowSession& session, double dt) {
    Director* director = Director::getInstance();
    if (session.quit || director->isEnded()) {
        director->setInputPump(nullptr);
        director->end();
        director->setRenderer(nullptr);
        return false;
    }
    director->drawScene(static_cast<float>(dt));
    // The window keeps showing the last frame presented.
    if (director->drewFrame()) {
        SDL_RenderPresent(session.sdl.renderer);
        if (!session.firstFrameLibraries.empty() && !writeMappedLibraries(session.firstFrameLibraries)) {
            log("cannot write the library list %s", session.firstFrameLibraries.c_str());
        }
        session.firstFrameLibraries.clear();
    }
    // Follows an audio device that went away or came back.
    AudioEngine::getInstance()->update();
    return true;
}

} // namespace

int runInWindow(Application& application, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("cannot start the video system: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    auto session = std::make_shared<WindowSession>(application);
    session->firstFrameLibraries = options.firstFrameLibraries;
    if (!openWindow(session->sdl, options)) {
        return 1;
    }
    // The layout fits the launch frame, in the output's own pixels (a high-density display's too); a window
    // resized or switched to full screen later shows that frame scaled, with bars.
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetRendererOutputSize(session->sdl.renderer, &pixelWidth, &pixelHeight);

    Director* director = Director::getInstance();
    session->renderer = std::make_unique<Renderer>(
        session->sdl.renderer, textureFormatFor(session->sdl.window, session->sdl.renderer));
    session->renderer->keepFrameSize(pixelWidth, pixelHeight);
    director->setRenderer(session->renderer.get());
    director->getView().setFrameSize({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});

    EventPump& pump = session->pump;
    pump.setHidesPointerForTouch(options.kiosk);
    pump.setFocusLostHandler(
        [] { NotificationCenter::getInstance()->postNotification(EventPump::kWillLoseFocusNotification); });
    // A kiosk stays in full screen.
    if (!options.kiosk) {
        pump.setFullScreenToggle(
            [window = session->sdl.window, size = options.size, openedFull = options.fullscreen]() mutable {
                const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
                if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                    log("cannot switch full screen %s: %s", full ? "off" : "on", SDL_GetError());
                    return;
                }
                // A window opened full screen was made as large as the screen: the first window shown has the
                // size asked for.
                if (full && openedFull) {
                    openedFull = false;
                    SDL_SetWindowSize(window, static_cast<int>(size.width), static_cast<int>(size.height));
                    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
                }
            });
    }
    director->setInputPump([held = session.get()] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            held->quit = held->quit || !held->pump.handle(event);
        }
    });
    if (!application.applicationDidFinishLaunching()) {
        return 1;
    }
    runFrameLoop([session](double dt) { return runFrame(*session, dt); },
                 [director] { return director->getAnimationInterval(); });
    return 0;
}

} // namespace engine
