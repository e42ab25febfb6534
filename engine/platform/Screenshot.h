#pragma once

#include <string>

struct SDL_Renderer;

namespace engine {

// Writes what the renderer's current target holds as a PNG file; false (and a log line) on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

} // namespace engine
