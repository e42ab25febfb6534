/*
 * Reads the pixels of the renderer's bound target, or of its output when none is bound, into a
 * temporary surface and writes that as a PNG. The logical size is switched off around the read and
 * put back before the file is written.
 */
#include "platform/Screenshot.h"

#include "base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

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
    // The whole output, bars and all: a kept frame size would narrow the read to the scaled picture.
    int logicalWidth = 0, logicalHeight = 0;
    // The logical size is touched just for the output; with a target texture bound it is left as
    // it is.
    const bool keepsFrame = !SDL_GetRenderTarget(renderer);
    if (keepsFrame) {
        SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
    }
    bool saved =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->pixels, image->pitch) == 0;
    // Put back whether or not the read worked. A size of 0 x 0 means none was set, so there is
    // nothing to restore.
    if (keepsFrame && logicalWidth > 0 && logicalHeight > 0) {
        SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    }
    if (!saved) {
        log("screenshot %s: %s", path.c_str(), SDL_GetError());
    } else if (IMG_SavePNG(image, path.c_str()) != 0) {
        log("screenshot %s: %s", path.c_str(), IMG_GetError());
        saved = false;
    }
    SDL_FreeSurface(image);
    return saved;
}

} // namespace engine
