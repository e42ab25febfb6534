#include "paint/CanvasPicture.h"

#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

CanvasPicture::CanvasPicture(const engine::Sprite& sprite, engine::Point corner) {
    const engine::Texture* texture = sprite.getTexture();
    if (!texture || texture->getPixels().empty()) {
        return;
    }
    scale_ = std::max(1, static_cast<int>(std::lround(texture->getContentScale())));
    const int pointsWide = texture->getPixelsWide() / scale_, pointsHigh = texture->getPixelsHigh() / scale_;
    const engine::Rect& rect = sprite.getTextureRect();
    rectLeft_ = std::clamp(static_cast<int>(rect.getMinX()), 0, pointsWide);
    rectTop_ = std::clamp(static_cast<int>(rect.getMinY()), 0, pointsHigh);
    width_ = std::clamp(static_cast<int>(rect.size.width), 0, pointsWide - rectLeft_);
    height_ = std::clamp(static_cast<int>(rect.size.height), 0, pointsHigh - rectTop_);
    if (width_ == 0 || height_ == 0) {
        return;
    }
    pixels_ = texture->getPixels().data();
    stride_ = static_cast<size_t>(texture->getPixelsWide());
    // A pixel belongs to the texel its centre falls on.
    left_ = static_cast<int>(std::floor(corner.x + 0.5f));
    bottom_ = static_cast<int>(std::floor(corner.y + 0.5f));
}

engine::Color4 CanvasPicture::averageOfPoint(int column, int row) const {
    int alpha = 0;
    std::array<int, 3> weighted{}, plain{};
    for (int dy = 0; dy < scale_; ++dy) {
        for (int dx = 0; dx < scale_; ++dx) {
            const engine::Color4 p = pixelAt(column * scale_ + dx, row * scale_ + dy);
            alpha += p.a;
            const std::array<int, 3> rgb{p.r, p.g, p.b};
            for (size_t i = 0; i < rgb.size(); ++i) {
                weighted[i] += rgb[i] * p.a;
                plain[i] += rgb[i];
            }
        }
    }
    // Colours weigh by their alpha; wholly transparent pixels keep their plain average.
    const int count = scale_ * scale_;
    const int divisor = alpha > 0 ? alpha : count;
    const std::array<int, 3>& sums = alpha > 0 ? weighted : plain;
    const auto share = [divisor](int sum) { return static_cast<uint8_t>((sum + divisor / 2) / divisor); };
    return {share(sums[0]), share(sums[1]), share(sums[2]),
            static_cast<uint8_t>((alpha + count / 2) / count)};
}
