/*
 * Looks a world point up in a sprite's stored texture pixels rather than in the drawn frame, and
 * compares such colours within a tolerance.
 */
#include "PictureColour.h"

#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <cstdlib>

std::optional<engine::Color4> pictureColourAt(const engine::Sprite& sprite, engine::Point world) {
    const engine::Texture* texture = sprite.getTexture();
    if (!texture || texture->getPixels().empty()) {
        return std::nullopt;
    }
    const engine::Rect rect = sprite.getTextureRect();
    const engine::Point local = sprite.convertToNodeSpace(world);
    // The far edges are excluded, so a point exactly on the right or top edge gives none.
    if (local.x < 0 || local.y < 0 || local.x >= rect.size.width || local.y >= rect.size.height) {
        return std::nullopt;
    }
    const float scale = texture->getContentScale();
    // Image rows run down, node space runs up.
    const int column = static_cast<int>((rect.getMinX() + local.x) * scale);
    const int row = static_cast<int>((rect.getMinY() + rect.size.height - local.y) * scale);
    // With a 100-point-high rectangle from 0 at scale 2, local.y 75 gives row 50, but local.y 0
    // gives row 200, past a 200-row image.
    if (column >= texture->getPixelsWide() || row >= texture->getPixelsHigh()) {
        return std::nullopt;
    }
    const uint8_t* p =
        &texture->getPixels()[(static_cast<size_t>(row) * static_cast<size_t>(texture->getPixelsWide()) +
                               static_cast<size_t>(column)) *
                              4];
    return engine::Color4(p[0], p[1], p[2], p[3]);
}

bool closeColours(engine::Color4 a, engine::Color4 b, int tolerance) {
    // Alpha is left out, so a transparent pixel can still match.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
