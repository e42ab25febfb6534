#pragma once

#include "base/Geometry.h"

#include <cmath>
#include <cstdint>

namespace engine {

// Weighted so that both ends are exact: t = 0 gives `from`, t = 1 gives `to`, whatever the rounding.
[[nodiscard]] inline float interpolate(float from, float to, float t) {
    return from * (1 - t) + to * t;
}

[[nodiscard]] inline Point interpolate(Point from, Point to, float t) {
    return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
}

// A colour channel or an opacity, rounded to the nearest step.
[[nodiscard]] inline uint8_t interpolate(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(
        std::lround(interpolate(static_cast<float>(from), static_cast<float>(to), t)));
}

} // namespace engine
