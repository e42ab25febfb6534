#pragma once

#include "paint/DaubSprite.h"

#include "base/Geometry.h"
#include "base/Ref.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

class CanvasPicture;

// 0 paints (copies the target's pixels into the canvas), 1 erases (clears the canvas).
using ScribbleBrushType = int;
inline constexpr ScribbleBrushType kScribbleBrushPaint = 0;
inline constexpr ScribbleBrushType kScribbleBrushErase = 1;

// The painter: stamps its brush shape along a stroke. Under every brush texel that counts, a stamp either
// copies the target's texel into the canvas or clears the canvas pixel. Owned by the scene that makes it.
class Scribble {
public:
    // The brush is held for the painter's lifetime; a brush without a picture paints nothing (logged once).
    explicit Scribble(engine::Sprite* brush);
    ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // The first call restores the stamp settings: brush alpha threshold 0, target alpha threshold 0.1, solid.
    void setBrushShader();
    // 0 paints, 1 erases; any other value is stored and the stamps go on as before.
    void setBrushType(ScribbleBrushType type);
    [[nodiscard]] ScribbleBrushType getBrushType() const { return brushType_; }
    // Solid: a copied pixel keeps the target texel's own alpha; otherwise the brush texel's alpha fades it.
    void setTargetSolid(bool solid) { solid_ = solid; }
    // Target texels with alpha below the value are left alone (0 to 1; other values are logged and used).
    void setTargetAlphaTestValue(float alpha);
    // Brush texels with alpha at or below the value are not part of a stamp (0 to 1; others logged and used).
    void setBrushAlphaTestValue(float alpha);
    [[nodiscard]] float getTargetAlphaTestValue() const { return targetAlphaThreshold_; }
    [[nodiscard]] float getBrushAlphaTestValue() const { return brushAlphaThreshold_; }
    [[nodiscard]] bool isTargetSolid() const { return solid_; }

    // Stamps from `from` towards `to` (scene points) every quarter brush width on the canvas; `to` itself is
    // not stamped and a segment shorter than one canvas point stamps nothing.
    void paint(engine::Sprite* target, DaubSprite* canvas, engine::Point from, engine::Point to);

private:
    // For every 8-bit alpha: whether a brush texel takes part, and whether a target texel is copied or
    // erased.
    struct AlphaTests {
        std::array<bool, 256> brushTakesPart;
        std::array<bool, 256> targetTakesPart;
    };
    [[nodiscard]] AlphaTests alphaTests() const;
    void stamp(const DaubSprite& canvas, DaubSprite::Edit& edit, const CanvasPicture& target,
               const AlphaTests& tests, engine::Point at) const;

    engine::RefPtr<engine::Sprite> brush_;
    ScribbleBrushType brushType_ = kScribbleBrushPaint;
    bool erases_ = false;
    bool shaderSet_ = false;
    float brushAlphaThreshold_ = 0;
    float targetAlphaThreshold_ = 0.1f;
    bool solid_ = true;
};
