#include "paint/Scribble.h"

#include "paint/CanvasPicture.h"
#include "paint/DaubSprite.h"

#include "base/Log.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>

using engine::Color4;
using engine::Point;

namespace {

void checkAlphaRange(float alpha) {
    if (alpha < 0 || alpha > 1) {
        engine::log("Apha value must in [0.0,1.0]");
    }
}

} // namespace

Scribble::Scribble(engine::Sprite* brush) : brush_(brush) {
    if (!brush_ || CanvasPicture(*brush_, {}).empty()) {
        engine::log("Scribble: the brush has no picture in memory; strokes paint nothing");
    }
}

Scribble::~Scribble() = default;

void Scribble::setBrushShader() {
    if (shaderSet_) {
        return;
    }
    shaderSet_ = true;
    brushAlphaThreshold_ = 0;
    targetAlphaThreshold_ = 0.1f;
    solid_ = true;
}

void Scribble::setBrushType(ScribbleBrushType type) {
    brushType_ = type;
    if (type == kScribbleBrushPaint || type == kScribbleBrushErase) {
        erases_ = type == kScribbleBrushErase;
    }
}

void Scribble::setTargetAlphaTestValue(float alpha) {
    checkAlphaRange(alpha);
    targetAlphaThreshold_ = alpha;
}

void Scribble::setBrushAlphaTestValue(float alpha) {
    checkAlphaRange(alpha);
    brushAlphaThreshold_ = alpha;
}

void Scribble::paint(engine::Sprite* target, DaubSprite* canvas, Point from, Point to) {
    if (!brush_ || !canvas || !target) {
        return;
    }
    // Stamps are spaced on the canvas, where the brush is drawn: a canvas shown small or large leaves no
    // gaps.
    const Point start = canvas->convertToCanvasSpace(from);
    const Point end = canvas->convertToCanvasSpace(to);
    const float distance = start.distance(end);
    const int length = static_cast<int>(distance);
    const double spacing = static_cast<double>(brush_->getContentSize().width) * 0.25 * brush_->getScaleX();
    // A brush too narrow for a quarter-width step still moves one point per stamp.
    const int step = std::max(1, static_cast<int>(spacing));
    const CanvasPicture picture(*target, target->getPosition() - target->getAnchorPointInPoints());
    if (length <= 0 || CanvasPicture(*brush_, {}).empty()) {
        return;
    }
    const AlphaTests tests = alphaTests();
    DaubSprite::Edit edit(*canvas);
    for (int i = 0; i < length; i += step) {
        stamp(*canvas, edit, picture, tests, start + (end - start) * (static_cast<float>(i) / distance));
    }
}

Scribble::AlphaTests Scribble::alphaTests() const {
    AlphaTests tests{};
    for (int alpha = 0; alpha < 256; ++alpha) {
        // Compared as the fragment stage compares them: alpha in 0..1 against the threshold.
        const float unit = static_cast<float>(alpha) / 255.0f;
        tests.brushTakesPart[static_cast<size_t>(alpha)] = unit > brushAlphaThreshold_;
        tests.targetTakesPart[static_cast<size_t>(alpha)] = unit >= targetAlphaThreshold_;
    }
    return tests;
}

void Scribble::stamp(const DaubSprite& canvas, DaubSprite::Edit& edit, const CanvasPicture& target,
                     const AlphaTests& tests, Point at) const {
    const CanvasPicture brush(*brush_, {});
    const Color4 tint(brush_->getDisplayedColor(), brush_->getDisplayedOpacity());
    // The brush as drawn at the stamp point, with its anchor, scale and turn.
    const engine::AffineTransform drawn =
        engine::AffineTransform::translation(at.x - brush_->getPositionX(), at.y - brush_->getPositionY()) *
        brush_->nodeToParentTransform();
    const engine::AffineTransform toBrush = drawn.inverted();
    const engine::Rect box =
        drawn.applyToRect({0, 0, static_cast<float>(brush.width()), static_cast<float>(brush.height())});
    const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
    const int x1 = std::min(canvas.getWidth(), static_cast<int>(std::ceil(box.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
    const int y1 = std::min(canvas.getHeight(), static_cast<int>(std::ceil(box.getMaxY())));
    // One pixel to the right, in brush points.
    const Point alongRow{toBrush.a, toBrush.b};
    for (int y = y0; y < y1; ++y) {
        Point local = toBrush.apply({static_cast<float>(x0) + 0.5f, static_cast<float>(y) + 0.5f}) - alongRow;
        for (int x = x0; x < x1; ++x) {
            // A pixel takes the brush texel its centre falls on; a centre on a texel edge goes to the lower
            // texel, as a picture laid at its own size does.
            local += alongRow;
            const int column = static_cast<int>(std::ceil(local.x)) - 1;
            const int row = static_cast<int>(std::ceil(local.y)) - 1;
            if (column < 0 || row < 0 || column >= brush.width() || row >= brush.height()) {
                continue;
            }
            const Color4 brushTexel = brush.texel(column, row);
            if (!tests.brushTakesPart[brushTexel.a]) {
                continue;
            }
            const Color4 texel = target.texelUnder(x, y);
            if (!tests.targetTakesPart[texel.a]) {
                continue;
            }
            if (erases_) {
                edit.write(x, y, {0, 0, 0, 0});
                continue;
            }
            const auto tinted = [](uint8_t channel, uint8_t by) {
                return static_cast<uint8_t>(channel * by / 255);
            };
            const uint8_t alpha = solid_ ? texel.a : tinted(tinted(texel.a, brushTexel.a), tint.a);
            edit.write(x, y,
                       {tinted(texel.r, tint.r), tinted(texel.g, tint.g), tinted(texel.b, tint.b), alpha});
        }
    }
}
