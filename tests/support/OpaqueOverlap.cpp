/*
 * Counts the visible points of a node's picture inside a world rectangle by sampling the texture's
 * alpha and mapping each sample through the node's world transform. A menu item is passed on to
 * its normal image, and a node without pixel data falls back to the overlap of its bounding box.
 */
#include "support/OpaqueOverlap.h"

#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kSeenAlpha = 128;

// Both sides must be positive before they are multiplied, since two negative ones, from boxes
// apart in x and y, would give a positive area. An overlap of 10 by 4.26 gives 43.
int boxPointsInside(const engine::Node& node, const engine::Rect& worldRect) {
    const engine::Rect box = node.worldBoundingBox();
    const float width =
        std::min(box.getMaxX(), worldRect.getMaxX()) - std::max(box.getMinX(), worldRect.getMinX());
    const float height =
        std::min(box.getMaxY(), worldRect.getMaxY()) - std::max(box.getMinY(), worldRect.getMinY());
    return width > 0 && height > 0 ? static_cast<int>(std::lround(width * height)) : 0;
}

} // namespace

int opaquePointsInside(const engine::Node& node, const engine::Rect& worldRect) {
    if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(&node);
        item && item->getNormalImage()) {
        return opaquePointsInside(*item->getNormalImage(), worldRect);
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    const engine::Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture->getPixels().empty()) {
        return boxPointsInside(node, worldRect);
    }
    // Spares the loop over the whole picture when no sample could count.
    if (!worldRect.intersectsRect(node.worldBoundingBox())) {
        return 0;
    }
    // One sample per point of the shown rectangle, at the middle of its pixels.
    const engine::Rect rect = sprite->getTextureRect();
    const float scale = texture->getContentScale();
    const engine::AffineTransform toWorld = node.nodeToWorldTransform();
    const int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
    int inside = 0;
    for (int y = 0; y < static_cast<int>(rect.size.height); ++y) {
        for (int x = 0; x < static_cast<int>(rect.size.width); ++x) {
            // With a content scale of 2, a rectangle starting at 10 and x = 3, the sample is (10 +
            // 3 + 0.5) * 2 = column 27. The clamp keeps samples at the rim inside the pixel array.
            const int column = std::clamp(static_cast<int>((rect.getMinX() + x + 0.5f) * scale), 0, wide - 1);
            const int row = std::clamp(static_cast<int>((rect.getMinY() + y + 0.5f) * scale), 0, high - 1);
            const uint8_t alpha = texture->getPixels()[(static_cast<size_t>(row) * wide + column) * 4 + 3];
            if (alpha < kSeenAlpha) {
                continue;
            }
            // Image rows run down, node space runs up.
            const engine::Point world = toWorld.apply({x + 0.5f, rect.size.height - (y + 0.5f)});
            // In a picture 20 points high, row 0 is tested at node y 19.5.
            inside += static_cast<int>(worldRect.containsPoint(world));
        }
    }
    return inside;
}
