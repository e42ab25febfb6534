/*
 * Derives a scale, an enlarged design size and a centring offset from the frame and design sizes,
 * keeps them in static state, and maps design coordinates to scene coordinates with them.
 * setupVisibleRect must run first, since the position and cover-scale methods read what it stores.
 * The corner and centre queries ignore that state and ask the Director afresh on each call.
 */
#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "scene/Node.h"

#include <algorithm>

namespace namespaceQV {

using engine::Point;
using engine::Rect;
using engine::Size;

// Both sizes need non-zero sides, as they are divided by. A 1920 x 1080 frame with a 1024 x 768
// design gives sx 1.875 and sy 1.40625, so the scale is 1.333, the real design size about 1365.3 x
// 1024 and the offset about (170.7, 128).
void QVVisibleRect::setupVisibleRect(Size frameSize, Size designSize) {
    designSize_ = designSize;
    frameSize_ = frameSize;
    const float sx = frameSize.width / designSize.width;
    const float sy = frameSize.height / designSize.height;
    // Dividing the larger ratio by the smaller keeps the scale at 1 or more, so the offsets are
    // never negative.
    realDesignScale_ = sx > sy ? sx / sy : sy / sx;
    realDesignSize_ = {designSize.width * realDesignScale_, designSize.height * realDesignScale_};
    designOffset_ = {(realDesignSize_.width - designSize.width) * 0.5f,
                     (realDesignSize_.height - designSize.height) * 0.5f};
}

float QVVisibleRect::getCoverScale() {
    // Before setup the sizes are zero; returning here avoids dividing by them and yields the
    // initial scale of 1.
    if (realDesignSize_.width <= 0 || realDesignSize_.height <= 0) {
        return realDesignScale_;
    }
    // The picture covers the real design space, which the screen shows at this many pixels a point.
    const float pixelsPerPoint =
        std::max(frameSize_.width / realDesignSize_.width, frameSize_.height / realDesignSize_.height);
    // Half a pixel past the screen along each side: a rasteriser that cuts the fractions off still fills
    // the last pixel, and a picture that meets the screen pixel for pixel is still copied pixel for pixel.
    const float enlarge = std::max((frameSize_.width + 0.5f) / (realDesignSize_.width * pixelsPerPoint),
                                   (frameSize_.height + 0.5f) / (realDesignSize_.height * pixelsPerPoint));
    return realDesignScale_ * std::max(enlarge, 1.0f);
}

// Scales about the design centre, so the picture must use getCoverScale() too or points drift from
// it. In the 1920 x 1080 case a point 100 right of the centre lands about 133.4 right of it.
Point QVVisibleRect::getPositionOnBackground(Point backgroundPoint) {
    const Point centre = getDesignCeneter();
    return getPosition(centre.x, centre.y, false, false, false) +
           (backgroundPoint - centre) * getCoverScale();
}

Point QVVisibleRect::getDesignCeneter() {
    return {designSize_.width * 0.5f, designSize_.height * 0.5f};
}

Point QVVisibleRect::getPosition(float x, float y, bool top, bool bottom, bool left) {
    Point p(x + designOffset_.x, y + designOffset_.y);
    // The base position already holds one offset, which centres the design area; a second one
    // reaches the upper edge of the real design space, and taking it away reaches the lower edge.
    if (top) {
        p.y += designOffset_.y;
    } else if (bottom) {
        p.y -= designOffset_.y;
    }
    if (left) {
        p.x -= designOffset_.x;
    }
    return p;
}

void QVVisibleRect::setPosition(engine::Node* node, float x, float y, bool top, bool bottom, bool left,
                                bool right) {
    Point p = getPosition(x, y, top, bottom, left);
    // With left unset, x = 1024 becomes 1024 + 170.7 + 170.7, about 1365.3, the right edge in that
    // same case.
    if (right) {
        p.x += designOffset_.x;
    }
    node->setPosition(p);
}

Point QVVisibleRect::conformByAnchorPoint(engine::Node* node, Point position, Point anchor,
                                          Point referenceAnchor) {
    // Only the content size counts; no node scale is applied. With width 100, anchor 0.5 and
    // reference 0, x moves from 10 to 60.
    const Size size = node->getContentSize();
    return {position.x + (anchor.x - referenceAnchor.x) * size.width,
            position.y + (anchor.y - referenceAnchor.y) * size.height};
}

Point QVVisibleRect::getOriginalPoint() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

Size QVVisibleRect::getGlvisibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

Point QVVisibleRect::getPointOfSceneLeftUp() {
    // The origin is added because the visible part need not start at (0, 0) when the screen crops.
    return getOriginalPoint() + Point(0, getGlvisibleSize().height);
}

Point QVVisibleRect::getPointOfSceneRightUp() {
    const Size visible = getGlvisibleSize();
    return getOriginalPoint() + Point(visible.width, visible.height);
}

Point QVVisibleRect::getPointOfSceneRightBottom() {
    return getOriginalPoint() + Point(getGlvisibleSize().width, 0);
}

Point QVVisibleRect::getCenterOfScene() {
    const Size visible = getGlvisibleSize();
    return getOriginalPoint() + Point(visible.width * 0.5f, visible.height * 0.5f);
}

Rect QVVisibleRect::getMovableRect() {
    const Size window = engine::Director::getInstance()->getWinSize();
    return {0, 0, window.width, window.height};
}

bool QVVisibleRect::JudgeContain(Rect outer, Rect inner) {
    return outer.origin.x < inner.origin.x && outer.origin.y < inner.origin.y &&
           outer.origin.x + outer.size.width > inner.origin.x + inner.size.width &&
           outer.origin.y + outer.size.height > inner.origin.y + inner.size.height;
}

} // namespace namespaceQV
