#pragma once

#include "base/Geometry.h"

#include <filesystem>

class DaubSprite;

namespace engine {
class HeadlessDriver;
}

// Screenshots the frame, resizes the window to `away` and back to its size with no frame run between, and
// screenshots again: how many pixels the second picture differs in from the first (-1 when a screenshot
// could not be taken or read). What the game had drawn must come back whole.
int pixelsChangedByResizing(engine::HeadlessDriver& driver, engine::Size away,
                            const std::filesystem::path& dir);

// Mid-stroke, the finger still down, on a surface that was partly painted or wiped: resizes away (wider,
// then narrower) and back, and expects the frame to come back unchanged and the surface to keep its count.
void expectResizesKeep(engine::HeadlessDriver& driver, const DaubSprite& surface,
                       const std::filesystem::path& dir);
