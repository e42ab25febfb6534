#include "base/Random.h"

namespace engine {

Random& Random::getInstance() {
    static Random instance;
    return instance;
}

float Random::nextUnit() {
    // 24 random bits fill a float's mantissa exactly, so the result is the same on every standard library.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(generator_() >> 8) * kScale;
}

} // namespace engine
