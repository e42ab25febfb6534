#pragma once

#include "platform/Renderer.h"

#include <SDL.h>

#include <memory>

namespace engine {
class Node;
}

// A small off-screen software renderer for the fuzz targets whose nodes must also be drawn.
class SoftwareScreen {
public:
    // The screen of the process, made on first use.
    static SoftwareScreen& get();
    ~SoftwareScreen();
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    // Draws the node and its subtree at its own place, as one frame.
    void draw(engine::Node& node);

private:
    SoftwareScreen();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};
