/*
 * Ties a texture to a rectangle on it and to the untrimmed size. The factories all end in init(),
 * which refuses a null texture, so a frame they return has one.
 */
#include "scene/SpriteFrame.h"

#include "Director.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect) {
    // The original size equals the rectangle, so a sprite showing this frame gets no offset.
    return create(texture, rect, rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, Size originalSize) {
    return makeInitialised<SpriteFrame>(texture, rect, originalSize);
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& assetName) {
    Texture* texture = Director::getInstance()->getTextureCache().addImage(assetName);
    // Checked here because the content size is read from the texture below.
    if (!texture) {
        return nullptr;
    }
    return create(texture, {{0, 0}, texture->getContentSize()});
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, Size originalSize) {
    if (!texture) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    originalSize_ = originalSize;
    return true;
}

} // namespace engine
