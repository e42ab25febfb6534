#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source (particle emission and the like); seeding it makes every run repeat.
class Random {
public:
    static Random& getInstance();

    void seed(uint32_t value) { generator_.seed(value); }
    // Uniform in [0, 1).
    [[nodiscard]] float nextUnit();
    // Uniform in [-1, 1).
    [[nodiscard]] float nextSigned() { return nextUnit() * 2.0f - 1.0f; }

private:
    Random() = default;

    std::mt19937 generator_;
};

} // namespace engine
