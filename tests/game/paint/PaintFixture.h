#pragma once

#include "paint/DaubSprite.h"
#include "paint/Scribble.h"

#include "Director.h"
#include "platform/View.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace engine {
inline void PrintTo(const Color4& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace engine

// Canvases placed at (500, 400) of a 1024 x 768 scene. A 100 x 80 target then covers canvas pixels
// x 135..234, y 145..224, and its texel (x, y) (from the bottom-left) lies at scene (450 + x, 360 + y).
class PaintFixture : public ::testing::Test {
protected:
    static constexpr engine::Point kCanvasPosition{500, 400};

    void SetUp() override {
        director()->reset();
        director()->getView().setFrameSize({1024, 768});
        director()->getView().setDesignResolutionSize({1024, 768});
    }
    void TearDown() override { director()->reset(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // A picture whose texel (x, y), y counted from the bottom, is texelAt(x, y).
    static engine::RefPtr<engine::Sprite> picture(int width, int height,
                                                  const std::function<engine::Color4(int, int)>& texelAt) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Color4 c = texelAt(x, y);
                uint8_t* p = &rgba[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        return engine::Sprite::createWithTexture(
            engine::Texture::createWithPixels(width, height, rgba.data()));
    }
    static engine::RefPtr<engine::Sprite> plain(int width, int height, engine::Color4 colour) {
        return picture(width, height, [colour](int, int) { return colour; });
    }

    // A painter set up as the scenes set theirs up.
    static std::unique_ptr<Scribble> painter(engine::Sprite* brush, ScribbleBrushType type) {
        auto scribble = std::make_unique<Scribble>(brush);
        scribble->setBrushShader();
        scribble->setTargetSolid(true);
        scribble->setTargetAlphaTestValue(0);
        scribble->setBrushType(type);
        return scribble;
    }
    static engine::RefPtr<DaubSprite> canvasFor(Scribble* scribble, engine::Sprite* target) {
        engine::RefPtr<DaubSprite> canvas = DaubSprite::create(scribble, target);
        canvas->setPosition(kCanvasPosition);
        return canvas;
    }

    static engine::Color4 pixel(const engine::Canvas& canvas, int x, int y) {
        const uint8_t* p = canvas.getPixels().data() + canvas.offsetOf(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Horizontal strokes every `spacing` points over the rectangle, in scene points.
    static void strokeOver(DaubSprite& canvas, engine::Rect area, float spacing) {
        for (float y = area.getMinY(); y <= area.getMaxY(); y += spacing) {
            canvas.paint({area.getMinX(), y}, {area.getMaxX(), y});
        }
    }
};
