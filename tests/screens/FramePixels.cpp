/*
 * Copies the renderer's current output into memory once, then counts the black pixels along its
 * border from that copy.
 */
#include "FramePixels.h"

#include "Director.h"
#include "platform/Renderer.h"

#include <SDL.h>

FramePixels::FramePixels() {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    SDL_Renderer* sdl = renderer ? renderer->getSDLRenderer() : nullptr;
    if (!sdl || SDL_GetRendererOutputSize(sdl, &width_, &height_) != 0 || width_ <= 0 || height_ <= 0) {
        return;
    }
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4) != 0) {
        // The width and height stay set here, so only empty() tells that the read failed.
        pixels_.clear();
    }
}

int FramePixels::blankEdgePixels() const {
    const auto blank = [this](int x, int y) {
        const engine::Color4 c = at(x, y);
        return static_cast<int>(c.r == 0 && c.g == 0 && c.b == 0);
    };
    int count = 0;
    for (int x = 0; x < width_; ++x) {
        count += blank(x, 0) + blank(x, height_ - 1);
    }
    // The corners were counted with the top and bottom rows: a 4 by 3 frame checks 8 + 2 = 10
    // pixels.
    for (int y = 1; y < height_ - 1; ++y) {
        count += blank(0, y) + blank(width_ - 1, y);
    }
    return count;
}
