/*
 * Draws a rectangle of a texture as a node. The factories build through makeSprite, and the
 * setters keep the texture, its rectangle, the offset in the content box and the content size in
 * step, which draw then reads through quad(). Once makeTurnsAhead has set a scale, draw also has
 * rotated copies prepared until the kept turns are made.
 */
#include "scene/Sprite.h"

#include "Director.h"
#include "base/Threads.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

template <class Init> RefPtr<Sprite> makeSprite(Init init) {
    RefPtr<Sprite> sprite(new Sprite());
    // A failed init lets go of the half-made sprite, so callers get either a usable one or null.
    if (!init(*sprite)) {
        return nullptr;
    }
    return sprite;
}

} // namespace

RefPtr<Sprite> Sprite::create() {
    return makeInitialised<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& assetName) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(assetName); });
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    const Rect whole = texture ? Rect({0, 0}, texture->getContentSize()) : Rect();
    return createWithTexture(texture, whole);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& assetName) {
    if (!init()) {
        return false;
    }
    // setTexture takes null, so a picture that did not load still leaves an initialised sprite of
    // size 0.
    setTexture(Director::getInstance()->getTextureCache().addImage(assetName));
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!init()) {
        return false;
    }
    // Set directly, because setTexture would show the whole texture instead of the given
    // rectangle.
    texture_ = texture;
    setTextureRect(texture ? rect : Rect());
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // An offset left from a trimmed frame would shift the new rectangle inside its content box.
    quadOffset_ = {};
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(nullptr);
        return;
    }
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    const Size original = frame->getOriginalSize();
    // A 60 x 40 rectangle of a 100 x 80 original sits at (20, 20), leaving equal margins.
    // displayFrame undoes this: 60 + 2 * 20 = 100.
    quadOffset_ = {(original.width - rect_.size.width) / 2, (original.height - rect_.size.height) / 2};
    setContentSize(original);
}

RefPtr<SpriteFrame> Sprite::displayFrame() const {
    if (!texture_) {
        return nullptr;
    }
    const Size original(rect_.size.width + 2 * quadOffset_.x, rect_.size.height + 2 * quadOffset_.y);
    return SpriteFrame::create(texture_.get(), rect_, original);
}

// Original sizes are not compared, so two frames with the same texture and rectangle but different
// trimming both count as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && texture_ && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

Rect Sprite::quad() const {
    // A flipped axis starts at the far edge and runs back, so the quad covers the same area:
    // offset 20 and width 60 become 80 and -60.
    const float w = rect_.size.width, h = rect_.size.height;
    // A negative extent mirrors the quad, which flips the picture on it.
    return {flipX_ ? quadOffset_.x + w : quadOffset_.x, flipY_ ? quadOffset_.y + h : quadOffset_.y,
            flipX_ ? -w : w, flipY_ ? -h : h};
}

// Starting the count again makes a second call prepare the turns anew, at the new scale.
void Sprite::makeTurnsAhead(float scale) {
    turnsAheadScale_ = scale;
    turnsAheadMade_ = 0;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    renderer.pickUpTurns(screenCopy_);
    renderer.drawTexturedQuad(texture_.get(), texture_->pixelRectOf(rect_), quad(), nodeToWorld,
                              Color4(getDisplayedColor(), getDisplayedOpacity()), blend_, &screenCopy_);
    // A frame that makes a scene ready has its own budget for copies.
    if (turnsAheadScale_ > 0 && !renderer.isPreparing()) {
        makeTurnAhead(renderer);
    }
}

void Sprite::makeTurnAhead(Renderer& renderer) {
    // With 3 of 8 turns made and no threads, the limit is 4 and the loop makes just one; the next
    // frame goes on from there.
    const size_t turns = Renderer::keptTurnsOf(texture_->getTurnPeriod());
    // Where a thread of their own makes them, all are ordered at once; otherwise one a frame.
    const size_t upTo = kHasThreads ? turns : std::min(turns, turnsAheadMade_ + 1);
    while (turnsAheadMade_ < upTo && getParent()) {
        // From one step on, as a spin from upright asks for them: upright is no turn.
        const double degrees =
            texture_->getTurnPeriod() * static_cast<double>(++turnsAheadMade_) / static_cast<double>(turns);
        // Built from the parent's transform rather than the one draw was given, which holds the
        // sprite's present rotation and scale. With a period of 360 and 8 turns, the first is at
        // 45 degrees and the last at 360.
        const AffineTransform toWorld =
            getParent()->nodeToWorldTransform() *
            nodeToParentTransformAt(static_cast<float>(degrees), turnsAheadScale_, turnsAheadScale_);
        // Tint and opacity come at the copy's draw, so the turn is made for a fully shown sprite.
        renderer.prepareQuad(texture_.get(), texture_->pixelRectOf(rect_), quad(), toWorld, blend_,
                             &screenCopy_);
    }
    // A scale of 0 is what stops draw from calling again. Without a parent the turns cannot be
    // placed, so the rest are given up.
    if (turnsAheadMade_ >= turns || !getParent()) {
        turnsAheadScale_ = 0;
    }
}

std::string Sprite::pictureName() const {
    return texture_ ? texture_->getAssetName() : std::string();
}

} // namespace engine
