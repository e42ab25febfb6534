#pragma once

#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cstdint>

class Scribble;

// A paintable surface: a canvas of at least 370 x 370 points centred on its position that reveals, stamp by
// stamp, one picture (its target). It counts the pixels that show (alpha 11 or more and not pure black) as
// they change, so its coverage is known at any time without a recount; a change made any other way (the
// canvas's clear or editPixels, its texture's) is noticed and recounted once, at the next question.
class DaubSprite : public engine::Canvas {
public:
    static constexpr int kMinimumSide = 370;

    // Changes the pixels one by one, keeping the count. For one run of changes: made, used, dropped.
    class Edit {
    public:
        explicit Edit(DaubSprite& canvas);
        [[nodiscard]] const uint8_t* pixelAt(int x, int y) const { return pixels_ + canvas_.offsetOf(x, y); }
        // The pixel at (x, y) in drawing coordinates; the caller keeps it on the canvas.
        void write(int x, int y, engine::Color4 colour) {
            uint8_t* at = pixels_ + canvas_.offsetOf(x, y);
            const uint8_t rgba[4] = {colour.r, colour.g, colour.b, colour.a};
            canvas_.covered_ += static_cast<int>(isCountedPixel(rgba)) - static_cast<int>(isCountedPixel(at));
            std::copy_n(rgba, 4, at);
        }

    private:
        DaubSprite& canvas_;
        uint8_t* pixels_;
    };

    // The painter is not owned and must outlive the canvas; the target is held. Starts empty.
    static engine::RefPtr<DaubSprite> create(Scribble* painter, engine::Sprite* target);
    bool initWithPainter(Scribble* painter, engine::Sprite* target);

    // Draws the target over what the canvas shows.
    void show();
    // Paints the segment from scene point a towards scene point b with the painter and the target.
    virtual void paint(engine::Point a, engine::Point b);
    // The share of the target's counted pixels that show now: 0 when empty, 1 when all of the target shows.
    [[nodiscard]] float paintPercent() const;
    // 1 - paintPercent(): 1 when the canvas is empty.
    [[nodiscard]] float easePercent() const;
    // Holds the new target, centred on the canvas; clear empties the canvas too.
    virtual void changeTarget(engine::Sprite* target, bool clear);
    // Counts the showing pixels from scratch.
    [[nodiscard]] int calcute() const;

    [[nodiscard]] engine::Sprite* getTarget() const { return target_.get(); }
    [[nodiscard]] int getTotal() const {
        settleForQuestion();
        return total_;
    }
    [[nodiscard]] int getCoveredCount() const;
    [[nodiscard]] engine::Size getRequestedSize() const { return requestedSize_; }
    // Free for the owning scene.
    void setDoneMark(bool done) { doneMark_ = done; }
    [[nodiscard]] bool getDoneMark() const { return doneMark_; }

    [[nodiscard]] static bool isCountedPixel(const uint8_t* rgba) {
        return rgba[3] >= 11 && (rgba[0] != 0 || rgba[1] != 0 || rgba[2] != 0);
    }

    [[nodiscard]] const char* typeName() const override { return "DaubSprite"; }
    // While a scene waits to be shown, a target still decoding leaves the frame unready.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

private:
    [[nodiscard]] bool targetDecoded() const;
    // The set-up that reads the target's pixels, once.
    void settle();
    void settleForQuestion() const;
    void clearCanvas();
    [[nodiscard]] float coveredShare() const;
    // The count as it stands, or once more from scratch when the pixels changed behind its back.
    [[nodiscard]] unsigned pixelsVersion() const;
    void keepCountUpToDate() const;

    Scribble* painter_ = nullptr;
    engine::RefPtr<engine::Sprite> target_;
    int total_ = 1;
    bool settled_ = true;
    bool showWhenSettled_ = false;
    // Counted pixels as of the texture's version countedVersion_.
    mutable int covered_ = 0;
    mutable unsigned countedVersion_ = 0;
    engine::Size requestedSize_;
    bool doneMark_ = false;
};
