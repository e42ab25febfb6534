#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

#include <string>

namespace engine {

class Texture;

// A rectangle of a texture, in the texture's points (origin top-left, as in the image); holds its texture.
class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect);
    // originalSize: the untrimmed size the frame stands for.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect, Size originalSize);
    // The whole picture of the asset, through the texture cache; null when it cannot load.
    static RefPtr<SpriteFrame> create(const std::string& assetName);
    bool init(Texture* texture, const Rect& rect, Size originalSize);

    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] Size getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Size originalSize_;
};

} // namespace engine
