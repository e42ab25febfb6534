/*
 * Draws a target picture onto a canvas, counts the pixels that show, and answers how much of the
 * target is painted or wiped away. Before it is drawn on or asked, the canvas settles once: the
 * target is drawn, counted into total_ and cleared again, then drawn anew if a show() was waiting.
 * Later changes go through Edit, which adjusts covered_ pixel by pixel, while countedVersion_
 * tells whether the pixels changed some other way and need a full recount.
 */
#include "paint/DaubSprite.h"

#include "paint/CanvasPicture.h"
#include "paint/Scribble.h"

#include "base/Log.h"
#include "platform/Renderer.h"
#include "scene/Texture.h"

#include <chrono>

namespace {

// Sides of 370 or less become 370 and a longer one loses its fraction, so 512.7 gives 512.
int canvasSide(float requested) {
    return requested > static_cast<float>(DaubSprite::kMinimumSide) ? static_cast<int>(requested)
                                                                    : DaubSprite::kMinimumSide;
}

// Straight-alpha "over": the source drawn on top of the destination.
engine::Color4 over(engine::Color4 source, const uint8_t* destination) {
    const int sa = source.a, da = destination[3];
    if (sa == 255 || da == 0) {
        return source;
    }
    // The resulting alpha times 255, kept unrounded as the divisor for the channels. Alpha 128
    // over 255 gives 32640 + 32385 = 65025, so alpha 255, and red 200 over 100 becomes 150.
    const int outA255 = sa * 255 + da * (255 - sa);
    if (outA255 == 0) {
        return {0, 0, 0, 0};
    }
    const auto channel = [&](int s, int d) {
        return static_cast<uint8_t>((s * sa * 255 + d * da * (255 - sa) + outA255 / 2) / outA255);
    };
    return {channel(source.r, destination[0]), channel(source.g, destination[1]),
            channel(source.b, destination[2]), static_cast<uint8_t>((outA255 + 127) / 255)};
}

} // namespace

engine::RefPtr<DaubSprite> DaubSprite::create(Scribble* painter, engine::Sprite* target) {
    engine::RefPtr<DaubSprite> canvas(new DaubSprite());
    if (!canvas->initWithPainter(painter, target)) {
        return nullptr;
    }
    return canvas;
}

bool DaubSprite::initWithPainter(Scribble* painter, engine::Sprite* target) {
    const engine::Size size = target ? target->getContentSize() : engine::Size();
    engine::log("sprite->getContentSize(%f,%f)", size.width, size.height);
    if (!initWithSize(canvasSide(size.width), canvasSide(size.height))) {
        return false;
    }
    // settled_ is still true while the members are filled in, so the settle() inside
    // changeTarget() does nothing yet.
    painter_ = painter;
    requestedSize_ = size;
    // A new canvas is clear already.
    changeTarget(target, false);
    // Counting the target needs its pixels: left until they have decoded, so that a scene's set-up does not
    // wait for them.
    settled_ = false;
    if (targetDecoded()) {
        settle();
    }
    return true;
}

bool DaubSprite::targetDecoded() const {
    const engine::Texture* picture = target_ ? target_->getTexture() : nullptr;
    return !picture || picture->decodedBy(std::chrono::steady_clock::now());
}

void DaubSprite::settle() {
    if (settled_) {
        return;
    }
    // Set before the work below: otherwise show() would merely note a request, and Edit would call
    // settle() again.
    settled_ = true;
    if (!target_ || CanvasPicture(*target_, {}).empty()) {
        engine::log("DaubSprite: the target has no picture in memory; the surface stays empty");
    }
    show();
    total_ = calcute();
    clearCanvas();
    if (showWhenSettled_) {
        show();
    }
}

void DaubSprite::settleForQuestion() const {
    // What is left for later is still part of what any question sees.
    const_cast<DaubSprite*>(this)->settle();
}

void DaubSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    if (!settled_ && renderer.isPreparing()) {
        const double pixels = static_cast<double>(getWidth()) * static_cast<double>(getHeight());
        if (!targetDecoded()) {
            renderer.leaveForLater();
            return;
        }
        // Counted against the frame's time for making the scene ready, as uploads are.
        if (!renderer.mayPrepareSetUp(pixels)) {
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        settle();
        renderer.preparedSetUp(pixels, start);
    }
    settle();
    Canvas::draw(renderer, nodeToWorld);
}

DaubSprite::Edit::Edit(DaubSprite& canvas) : canvas_(canvas) {
    // write() adds differences to the count, so the count must be right before the first one. The
    // version is read after editPixels(), so that this edit is not taken for an outside change.
    canvas_.settle();
    canvas_.keepCountUpToDate();
    pixels_ = canvas_.editPixels();
    // What this edit writes it counts.
    canvas_.countedVersion_ = canvas_.pixelsVersion();
}

unsigned DaubSprite::pixelsVersion() const {
    return getTexture()->getVersion();
}

void DaubSprite::keepCountUpToDate() const {
    if (countedVersion_ != pixelsVersion()) {
        covered_ = calcute();
        countedVersion_ = pixelsVersion();
    }
}

int DaubSprite::getCoveredCount() const {
    settleForQuestion();
    keepCountUpToDate();
    return covered_;
}

void DaubSprite::clearCanvas() {
    clear({0, 0, 0, 0});
    covered_ = 0;
    // Read after the clear, so that the clear itself does not cause a recount.
    countedVersion_ = pixelsVersion();
}

void DaubSprite::changeTarget(engine::Sprite* target, bool clear) {
    // Comes before the new target is set, since settling draws and counts whatever target_ holds.
    settle();
    target_ = target;
    if (target_) {
        target_->setPosition({static_cast<float>(getWidth() / 2), static_cast<float>(getHeight() / 2)});
    }
    if (clear) {
        clearCanvas();
    }
}

void DaubSprite::show() {
    if (!settled_) {
        showWhenSettled_ = true;
        return;
    }
    if (!target_) {
        return;
    }
    // Position less anchor offset is the picture's bottom-left corner: a 100-point target with a
    // middle anchor on a 370 canvas starts at 185 - 50 = 135.
    const CanvasPicture picture(*target_, target_->getPosition() - target_->getAnchorPointInPoints());
    if (picture.empty()) {
        return;
    }
    Edit edit(*this);
    for (int y = 0; y < picture.height(); ++y) {
        const int cy = picture.bottom() + y;
        // Edit::write() does no range check, so rows and columns that overhang the canvas are
        // skipped here.
        if (cy < 0 || cy >= getHeight()) {
            continue;
        }
        for (int x = 0; x < picture.width(); ++x) {
            const int cx = picture.left() + x;
            if (cx < 0 || cx >= getWidth()) {
                continue;
            }
            edit.write(cx, cy, over(picture.texel(x, y), edit.pixelAt(cx, cy)));
        }
    }
}

void DaubSprite::paint(engine::Point a, engine::Point b) {
    settle();
    if (painter_) {
        painter_->paint(target_.get(), this, a, b);
    }
}

int DaubSprite::calcute() const {
    const std::vector<uint8_t>& pixels = getPixels();
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        count += static_cast<int>(isCountedPixel(&pixels[i]));
    }
    return count;
}

// Callers settle first and check that total_ is above 0, since it is the divisor.
float DaubSprite::coveredShare() const {
    return static_cast<float>(static_cast<double>(getCoveredCount()) / static_cast<double>(total_));
}

float DaubSprite::paintPercent() const {
    settleForQuestion();
    // A target without a single counted pixel has nothing to reveal or to wipe.
    return total_ > 0 ? coveredShare() : 0.0f;
}

float DaubSprite::easePercent() const {
    settleForQuestion();
    // With 250 of 1000 counted pixels left this is 0.75. A total_ of 0 gives 0 here too, so a
    // target without counted pixels does not pass for wiped.
    return total_ > 0 ? static_cast<float>(1.0 - static_cast<double>(getCoveredCount()) /
                                                     static_cast<double>(total_))
                      : 0.0f;
}
