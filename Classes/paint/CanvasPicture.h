#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "scene/PixelBlock.h"

#include <cstdint>

namespace engine {
class Sprite;
}

// A sprite's picture laid on a canvas at its own size, one canvas pixel per point: which of its texels covers
// which canvas pixel. A picture denser than one pixel per point gives each point the average of its pixels.
// Refers to the sprite's texture, which must outlive it.
class CanvasPicture {
public:
    // corner: where the picture's bottom-left corner lies, in canvas drawing coordinates (rounded to pixels).
    // A sprite without main-memory pixels gives an empty picture.
    CanvasPicture(const engine::Sprite& sprite, engine::Point corner);

    [[nodiscard]] bool empty() const { return pixels_ == nullptr; }
    [[nodiscard]] int left() const { return left_; }
    [[nodiscard]] int bottom() const { return bottom_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // The texel of picture column x, row y (in points) counted from the picture's bottom; the caller keeps
    // them in range.
    [[nodiscard]] engine::Color4 texel(int x, int y) const {
        if (scale_ == 1) {
            return pixelAt(rectLeft_ + x, rectTop_ + height_ - 1 - y);
        }
        return engine::averageOfBlock(pixels_, stride_, (rectLeft_ + x) * scale_,
                                      (rectTop_ + height_ - 1 - y) * scale_, scale_);
    }
    // The texel over canvas pixel (x, y); transparent black where the picture does not reach.
    [[nodiscard]] engine::Color4 texelUnder(int x, int y) const {
        const int px = x - left_, py = y - bottom_;
        if (empty() || px < 0 || py < 0 || px >= width_ || py >= height_) {
            return {0, 0, 0, 0};
        }
        return texel(px, py);
    }

private:
    [[nodiscard]] engine::Color4 pixelAt(int column, int row) const {
        const uint8_t* p = pixels_ + (static_cast<size_t>(row) * stride_ + static_cast<size_t>(column)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    const uint8_t* pixels_ = nullptr;
    size_t stride_ = 0;
    // Texture pixels per point along each side.
    int scale_ = 1;
    int rectLeft_ = 0;
    int rectTop_ = 0;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int bottom_ = 0;
};
