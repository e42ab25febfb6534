#pragma once

#include "base/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The last frame the director's renderer drew, read back as RGBA pixels (top row first).
class FramePixels {
public:
    // Empty when there is no renderer or SDL cannot read it.
    FramePixels();

    [[nodiscard]] bool empty() const { return pixels_.empty(); }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Column x from the left, row y from the top.
    [[nodiscard]] engine::Color4 at(int x, int y) const {
        const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x)) *
                                    4];
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the outermost rows and columns show nothing but the cleared frame (pure black).
    [[nodiscard]] int blankEdgePixels() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
