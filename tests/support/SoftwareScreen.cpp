/*
 * Stacks an engine renderer on an SDL software renderer that draws into a surface in memory, so
 * reading a pixel is a plain read of that surface. Each layer uses the one below, which fixes the
 * order of making and of tearing down.
 */
#include "support/SoftwareScreen.h"

#include "scene/Node.h"

#include <stdexcept>
#include <string>

SoftwareScreen::SoftwareScreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) {
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // Also true when the surface failed, as no renderer was then tried. The destructor does not
    // run after a throwing constructor, so the surface is freed here, once the error text is
    // copied.
    if (!sdlRenderer_) {
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(surface_);
        throw std::runtime_error("no software screen: " + reason);
    }
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
    // Turns y over: at height 768, y = 0 goes to 768 and y = 768 to 0.
    renderer_->setViewTransform({1, 0, 0, -1, 0, static_cast<float>(height)});
}

SoftwareScreen::~SoftwareScreen() {
    // The renderer drops the textures' copies made on the SDL renderer, so it goes first.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

engine::Size SoftwareScreen::size() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

void SoftwareScreen::draw(engine::Node& node, engine::Color4 ground) {
    renderer_->clear(ground);
    node.visit(*renderer_, engine::AffineTransform::identity());
    SDL_RenderPresent(sdlRenderer_);
}

engine::Color4 SoftwareScreen::colourAt(engine::Point point) const {
    const int x = static_cast<int>(point.x);
    // At height 100, y = 0.5 reads row 99 and y = 99.5 row 0. The point must lie within the
    // picture.
    const int row = surface_->h - 1 - static_cast<int>(point.y);
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> SoftwareScreen::pixels() const {
    const auto* first = static_cast<const uint8_t*>(surface_->pixels);
    std::vector<uint8_t> all;
    for (int row = 0; row < surface_->h; ++row) {
        // Copies only width * 4 bytes a row, leaving out padding.
        all.insert(all.end(), first + row * surface_->pitch, first + row * surface_->pitch + surface_->w * 4);
    }
    return all;
}
