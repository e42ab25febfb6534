#include "platform/WindowRunner.h"

#include "Director.h"
#include "NotificationCenter.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "platform/AudioEngine.h"
#include "platform/EventPump.h"
#include "platform/Renderer.h"
#include "platform/View.h"

#include <SDL.h>

namespace engine {

namespace {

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
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    out.window =
        SDL_CreateWindow("Pet House", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(options.size.width), static_cast<int>(options.size.height), flags);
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
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    return format == SDL_PIXELFORMAT_UNKNOWN ? 0 : format;
}

} // namespace

int runInWindow(Application& application, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("cannot start the video system: %s", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SdlWindow sdl;
    if (!openWindow(sdl, options)) {
        return 1;
    }
    int pixelWidth = 0, pixelHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(sdl.window, &windowWidth, &windowHeight);

    Director* director = Director::getInstance();
    Renderer renderer(sdl.renderer, textureFormatFor(sdl.window, sdl.renderer));
    director->setRenderer(&renderer);
    director->getView().setFrameSize({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});

    EventPump pump(application);
    pump.setFocusLostHandler(
        [] { NotificationCenter::getInstance()->postNotification(EventPump::kWillLoseFocusNotification); });
    pump.setPixelRatio(windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth)
                                       : 1.0f);
    bool quit = false;
    director->setInputPump([&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            quit = quit || !pump.handle(event);
        }
    });
    if (!application.applicationDidFinishLaunching()) {
        return 1;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    while (!quit && !director->isEnded()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const double interval = director->getAnimationInterval();
        director->drawScene(static_cast<float>(interval));
        SDL_RenderPresent(sdl.renderer);
        // Follows an audio device that went away or came back.
        AudioEngine::getInstance()->update();
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        if (spent < interval) {
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
    director->setInputPump(nullptr);
    director->end();
    director->setRenderer(nullptr);
    return 0;
}

} // namespace engine
