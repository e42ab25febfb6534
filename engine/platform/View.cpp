/*
 * Derives one scale from the frame and design sizes, then uses it with the visible origin to
 * convert both ways between pixels and points. Both setters recompute the scale, so their order is
 * free once a design size is given.
 */
#include "platform/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    if (designSize_.width == 0) {
        designSize_ = pixels;
    }
    updateScale();
}

void View::setDesignResolutionSize(Size points) {
    designSize_ = points;
    updateScale();
}

void View::updateScale() {
    if (designSize_.width <= 0 || designSize_.height <= 0) {
        scale_ = 1;
        return;
    }
    // The larger ratio fills both axes: a 1920x1080 frame over a 960x640 design gives max(2,
    // 1.6875) = 2, so 960x540 points show, from origin (0, 50).
    scale_ = std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Size View::getVisibleSize() const {
    return {frameSize_.width / scale_, frameSize_.height / scale_};
}

Point View::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Point View::pixelsToPoints(Point pixels) const {
    const Point origin = getVisibleOrigin();
    return {origin.x + pixels.x / scale_, origin.y + (frameSize_.height - pixels.y) / scale_};
}

AffineTransform View::pointsToPixels() const {
    const Point origin = getVisibleOrigin();
    // x' = (x - ox) s, y' = H - (y - oy) s.
    return {scale_, 0, 0, -scale_, -origin.x * scale_, frameSize_.height + origin.y * scale_};
}

} // namespace engine
