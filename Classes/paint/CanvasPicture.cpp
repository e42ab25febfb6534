/*
 * Works out once, in whole points, which part of a sprite's texture is visible and where it lies
 * on the canvas, so that the texel lookups need only integer arithmetic.
 */
#include "paint/CanvasPicture.h"

#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <algorithm>
#include <cmath>

CanvasPicture::CanvasPicture(const engine::Sprite& sprite, engine::Point corner) {
    const engine::Texture* texture = sprite.getTexture();
    if (!texture || texture->getPixels().empty()) {
        return;
    }
    scale_ = std::max(1, static_cast<int>(std::lround(texture->getContentScale())));
    // At scale 2, a texture 200 pixels wide is 100 points wide.
    const int pointsWide = texture->getPixelsWide() / scale_, pointsHigh = texture->getPixelsHigh() / scale_;
    const engine::Rect& rect = sprite.getTextureRect();
    rectLeft_ = std::clamp(static_cast<int>(rect.getMinX()), 0, pointsWide);
    rectTop_ = std::clamp(static_cast<int>(rect.getMinY()), 0, pointsHigh);
    width_ = std::clamp(static_cast<int>(rect.size.width), 0, pointsWide - rectLeft_);
    height_ = std::clamp(static_cast<int>(rect.size.height), 0, pointsHigh - rectTop_);
    if (width_ == 0 || height_ == 0) {
        return;
    }
    // Set only after every early return, because a null pointer is what empty() tests.
    pixels_ = texture->getPixels().data();
    stride_ = static_cast<size_t>(texture->getPixelsWide());
    // A pixel belongs to the texel its centre falls on.
    left_ = static_cast<int>(std::floor(corner.x + 0.5f));
    bottom_ = static_cast<int>(std::floor(corner.y + 0.5f));
}
