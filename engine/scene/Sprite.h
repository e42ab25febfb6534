#pragma once

#include "platform/Renderer.h"
#include "platform/ScreenCopy.h"
#include "scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

// Shows a rectangle of a texture over its content box. Without a texture it is an empty node of size 0.
class Sprite : public Node {
public:
    // An empty sprite.
    static RefPtr<Sprite> create();
    // The whole picture; a missing picture gives an empty sprite (the texture cache logs the file).
    static RefPtr<Sprite> create(const std::string& assetName);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    // rect: in the texture's points, origin top-left.
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& assetName);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole texture; the content size becomes the texture's size. Null empties the sprite.
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // Shows this rectangle (texture points) of the current texture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }

    // Shows the frame's texture and rectangle; the content size becomes the frame's original size.
    void setDisplayFrame(SpriteFrame* frame);
    // A new frame of what the sprite shows now (null for an empty sprite).
    [[nodiscard]] RefPtr<SpriteFrame> displayFrame() const;
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    [[nodiscard]] bool isFlipX() const { return flipX_; }
    [[nodiscard]] bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    [[nodiscard]] BlendMode getBlendMode() const { return blend_; }

    // Until it has them all, each frame drawn makes one of the kept turns of its picture's turn period at
    // that scale, without drawing it: for a sprite about to spin, whose first turns would otherwise each make
    // one.
    void makeTurnsAhead(float scale);
    [[nodiscard]] const ScreenCopy& getScreenCopy() const { return screenCopy_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "Sprite"; }
    // The asset name of the texture shown; empty when there is none or it was made from pixels.
    [[nodiscard]] std::string pictureName() const override;

private:
    // The content box's quad, mirrored as the sprite is flipped.
    [[nodiscard]] Rect quad() const;
    void makeTurnAhead(Renderer& renderer);

    RefPtr<Texture> texture_;
    Rect rect_;
    // Where the rectangle sits in the content box: a trimmed frame is centred in its original size.
    Point quadOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    ScreenCopy screenCopy_;
    float turnsAheadScale_ = 0;
    size_t turnsAheadMade_ = 0;
};

} // namespace engine
