#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

// The steps that turn a picture into a kept copy, on whichever SDL software renderer makes it: the drawing
// one, or one a worker thread owns.

// The picture's texels turned to sit at local within a width x height target texture of the format.
// blended: over the transparent target, which leaves the colours multiplied by their opacity. Leaves the
// renderer's target as it was (its clip is for the caller to set again).
SDL_Texture* turnedCopy(SDL_Renderer* sdl, uint32_t format, SDL_Texture* picture, const SDL_Rect& texels,
                        const SDL_FRect& local, int width, int height, double degrees, bool mirrored,
                        bool blended);

// Pixels of a copy, row after row without padding.
struct CopyPixels {
    int width = 0;
    int height = 0;
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
};

// Turned at full density, as SDL turns the picture when drawing it, then halved each way (rounding up), in
// the format; empty when SDL could not make it.
CopyPixels halvedTurnPixels(SDL_Renderer* sdl, uint32_t format, SDL_Texture* picture, const SDL_Rect& texels,
                            const SDL_FRect& local, int width, int height, double degrees, bool mirrored);

// A texture of the renderer holding the pixels, sampled smoothly; null when they are empty.
SDL_Texture* uploadedCopy(SDL_Renderer* sdl, const CopyPixels& pixels);

} // namespace engine
