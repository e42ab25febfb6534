#pragma once

#include "base/Geometry.h"
#include "platform/Renderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A value and how far each particle may stray from it either way.
struct Varied {
    float value = 0;
    float variance = 0;
};

// Red, green, blue and alpha in [0, 1], each with its variance.
struct VariedColor {
    Varied r, g, b, a;
};

// What one particle emitter file describes. Angles in degrees, counter-clockwise from the x axis; times in
// seconds; distances in points.
struct EmitterConfig {
    enum class Mode { Gravity, Radius };
    static constexpr unsigned kMaxParticles = 10000;
    // Larger particles than this are drawn this size: nothing bigger fits on a screen, and the software
    // rasteriser sizes its scratch surface by the particle.
    static constexpr float kMaxParticleSize = 2048;
    // Emitting stops after this many seconds; negative emits forever.
    float duration = -1;
    unsigned maxParticles = 0;
    Varied lifespan;
    Varied angle;
    VariedColor startColor, finishColor;
    Varied startSize;
    // A negative finish size keeps each particle at its start size.
    Varied finishSize{-1, 0};
    Varied startSpin, endSpin;
    Point sourcePositionVariance;
    Mode mode = Mode::Gravity;
    // Gravity mode.
    Point gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;
    // Radius mode: each particle circles from the start radius to the end radius.
    Varied startRadius, endRadius;
    Varied degreesPerSecond;
    BlendMode blend = BlendMode::Alpha;
    std::string textureFileName;

    // Particles per second: each slot of the pool is refilled once per lifespan; none for a zero lifespan.
    [[nodiscard]] float emissionRate() const;

    // Reads an XML or binary property list; nothing (and the reason in *error) when it is not a dictionary.
    // Missing, non-numeric or non-finite entries keep the defaults above; the pool is capped at
    // kMaxParticles.
    static std::optional<EmitterConfig> parse(std::string_view data, std::string* error);
};

} // namespace engine
