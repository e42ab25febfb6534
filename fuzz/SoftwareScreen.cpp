/*
 * Draws nodes into a 128 by 128 surface in memory, with no window. The surface carries the SDL
 * renderer and that carries the engine's renderer, so they are made in this order and torn down in
 * the reverse one.
 */
#include "SoftwareScreen.h"

#include "Director.h"
#include "scene/Node.h"
#include "scene/TextureCache.h"

SoftwareScreen& SoftwareScreen::get() {
    static SoftwareScreen screen;
    return screen;
}

SoftwareScreen::SoftwareScreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
}

SoftwareScreen::~SoftwareScreen() {
    // The textures' copies on this renderer go before the renderer does.
    engine::Director::getInstance()->getTextureCache().removeAllTextures();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

void SoftwareScreen::draw(engine::Node& node) {
    // Clearing first keeps the previous node's picture out of this frame.
    SDL_RenderClear(sdlRenderer_);
    node.visit(*renderer_, engine::AffineTransform::identity());
    SDL_RenderPresent(sdlRenderer_);
}
