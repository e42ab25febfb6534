#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "platform/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

// A width x height picture drawn by SDL's software renderer, one pixel per point with y up, whose pixels
// can be read back.
class SoftwareScreen {
public:
    // Throws std::runtime_error with SDL's reason when the picture or its renderer cannot be made.
    SoftwareScreen(int width, int height);
    ~SoftwareScreen();
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    [[nodiscard]] engine::Renderer& renderer() { return *renderer_; }
    [[nodiscard]] engine::Size size() const;
    // Draws the node and its subtree at its own place over the ground colour, as one frame.
    void draw(engine::Node& node, engine::Color4 ground = {0, 0, 0, 255});
    // The colour shown at a point (y up) after a frame.
    [[nodiscard]] engine::Color4 colourAt(engine::Point point) const;
    // Every pixel of the last frame, row after row from the top, RGBA.
    [[nodiscard]] std::vector<uint8_t> pixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};
