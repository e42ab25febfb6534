#pragma once

#include "base/Color.h"
#include "base/Geometry.h"

#include <optional>

namespace engine {
class Sprite;
}

// The colour of the sprite's own picture under the world point, whatever is drawn over it; none outside the
// picture or when it has no pixels.
[[nodiscard]] std::optional<engine::Color4> pictureColourAt(const engine::Sprite& sprite,
                                                            engine::Point world);

// Whether two colours differ by at most the tolerance in each of red, green and blue.
[[nodiscard]] bool closeColours(engine::Color4 a, engine::Color4 b, int tolerance);
