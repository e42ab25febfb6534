/*
 * Draws a picture turned into an off-screen texture, halves the result and carries it between
 * textures and plain bytes. halvedTurnPixels calls turnedCopy for the full-size turn, scales that
 * into a second target, reads it back and undoes the opacity multiplication that blending caused.
 * uploadedCopy makes a texture from such pixels, on a renderer that need not be the one that did
 * the turning. The drawing steps switch the renderer's target and then put the former one back.
 */
#include "platform/TurnedCopy.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// RGBA pixels whose colours were multiplied by their opacity, back to their own colours.
void divideByOpacity(std::vector<uint8_t>& rgba) {
    // Adding half the divisor rounds to nearest: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. Rounding in the stored colour can push the quotient past 255, hence the cap;
    // alpha 0 gives black instead of a division by zero.
    for (size_t pixel = 0; pixel + 3 < rgba.size(); pixel += 4) {
        const int alpha = rgba[pixel + 3];
        for (size_t channel = 0; channel < 3; ++channel) {
            const int colour = alpha == 0 ? 0 : (rgba[pixel + channel] * 255 + alpha / 2) / alpha;
            rgba[pixel + channel] = static_cast<uint8_t>(std::min(colour, 255));
        }
    }
}

} // namespace

SDL_Texture* turnedCopy(SDL_Renderer* sdl, uint32_t format, SDL_Texture* picture, const SDL_Rect& texels,
                        const SDL_FRect& local, int width, int height, double degrees, bool mirrored,
                        bool blended) {
    SDL_Texture* made = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, made);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    // The picture's own pixels, turned as SDL turns them when drawing: blending and tint come at the copy.
    SDL_SetTextureBlendMode(picture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopyExF(sdl, picture, &texels, &local, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(sdl, previous);
    return made;
}

CopyPixels halvedTurnPixels(SDL_Renderer* sdl, uint32_t format, SDL_Texture* picture, const SDL_Rect& texels,
                            const SDL_FRect& local, int width, int height, double degrees, bool mirrored) {
    // Blended over transparency, since SDL turning a translucent picture unblended holds two more turned
    // copies of it at once; the colours come multiplied by their opacity and are divided back.
    SDL_Texture* turned =
        turnedCopy(sdl, format, picture, texels, local, width, height, degrees, mirrored, true);
    // Odd sizes round up: 5 x 4 becomes 3 x 2.
    const int halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
    SDL_Texture* half =
        turned ? SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, halfWidth, halfHeight) : nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
    bool halved = false;
    if (half) {
        SDL_Texture* previous = SDL_GetRenderTarget(sdl);
        SDL_SetRenderTarget(sdl, half);
        SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(turned, SDL_ScaleModeLinear);
        // The read must come before the target is put back, because SDL reads from whichever
        // target is current.
        halved = SDL_RenderCopy(sdl, turned, nullptr, nullptr) == 0 &&
                 SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), halfWidth * 4) == 0;
        SDL_SetRenderTarget(sdl, previous);
        SDL_DestroyTexture(half);
    }
    if (turned) {
        SDL_DestroyTexture(turned);
    }
    CopyPixels made;
    // Both textures are released by now, so a failed step just returns empty pixels.
    if (!halved) {
        return made;
    }
    divideByOpacity(rgba);
    // The division finds alpha in the fourth byte, so it runs in RGBA order before the conversion.
    // The same buffer size and pitch serve both layouts, which requires a format of four bytes a
    // pixel.
    if (format != SDL_PIXELFORMAT_RGBA32) {
        std::vector<uint8_t> converted(rgba.size());
        if (SDL_ConvertPixels(halfWidth, halfHeight, SDL_PIXELFORMAT_RGBA32, rgba.data(), halfWidth * 4,
                              format, converted.data(), halfWidth * 4) != 0) {
            return made;
        }
        rgba.swap(converted);
    }
    made = {halfWidth, halfHeight, format, std::move(rgba)};
    return made;
}

SDL_Texture* uploadedCopy(SDL_Renderer* sdl, const CopyPixels& pixels) {
    if (pixels.bytes.empty()) {
        return nullptr;
    }
    SDL_Texture* made =
        SDL_CreateTexture(sdl, pixels.format, SDL_TEXTUREACCESS_STREAMING, pixels.width, pixels.height);
    // The pitch relies on four bytes a pixel and rows without padding.
    if (made && SDL_UpdateTexture(made, nullptr, pixels.bytes.data(), pixels.width * 4) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    if (made) {
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    return made;
}

} // namespace engine
