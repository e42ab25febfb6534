/*
 * Reads the pixels of the renderer's current target into a temporary RGBA surface and writes that
 * as a PNG. Each failing step logs its reason and yields false. Call it before presenting the
 * frame, since SDL does not keep the back buffer's contents afterwards.
 */
#include "platform/Screenshot.h"

#include "base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// A bound target texture can differ in size from the window, so its own size takes precedence over
// the output size.
bool targetSize(SDL_Renderer* renderer, int& width, int& height) {
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        return SDL_QueryTexture(target, nullptr, nullptr, &width, &height) == 0;
    }
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
}

} // namespace

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    if (!renderer || !targetSize(renderer, width, height) || width <= 0 || height <= 0) {
        log("screenshot %s: no picture to read", path.c_str());
        return false;
    }
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image) {
        log("screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool saved =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels, image->pitch) == 0;
    if (!saved) {
        log("screenshot %s: %s", path.c_str(), SDL_GetError());
    } else if (IMG_SavePNG(image, path.c_str()) != 0) {
        log("screenshot %s: %s", path.c_str(), IMG_GetError());
        saved = false;
    }
    // Reached whether reading or writing failed or not, so the surface is freed once on each path.
    SDL_FreeSurface(image);
    return saved;
}

} // namespace engine
