#pragma once

#include "base/Geometry.h"

namespace engine {
class Node;
}

namespace namespaceQV {

// Fits the 1024 x 768 design area into a larger 4:3 real design space that the screen crops to its own
// aspect, and converts design coordinates to scene coordinates. Set up once at launch, read afterwards.
class QVVisibleRect {
public:
    // The caller then gives the view getRealDesignSize() as its design resolution.
    static void setupVisibleRect(engine::Size frameSize, engine::Size designSize);

    static engine::Size getDesignSize() { return designSize_; }
    static engine::Size getRealDesignSize() { return realDesignSize_; }
    static engine::Size getFrameSize() { return frameSize_; }
    static float getRealDesignScale() { return realDesignScale_; }
    // The scale of a full-screen design-sized picture: the real design scale, enlarged so that the picture
    // reaches at least half a pixel past every edge of the screen and no rounding leaves a gap.
    static float getCoverScale();
    static engine::Point getDesignCeneter();

    // Scene position of a design point; top keeps its distance from the top edge (and wins over bottom),
    // bottom from the bottom edge, left from the left edge.
    static engine::Point getPosition(float x, float y, bool top, bool bottom, bool left);
    // Scene position of a point of a full-screen design-sized background, placed and scaled to cover.
    static engine::Point getPositionOnBackground(engine::Point backgroundPoint);
    // As getPosition, plus right keeps the distance from the right edge (cancelling left when both are set).
    static void setPosition(engine::Node* node, float x, float y, bool top, bool bottom, bool left,
                            bool right);
    // The position that puts the node's point at referenceAnchor on position while it keeps anchor.
    static engine::Point conformByAnchorPoint(engine::Node* node, engine::Point position,
                                              engine::Point anchor, engine::Point referenceAnchor);

    // The visible part of the real design space, read from the engine's view each time.
    static engine::Point getOriginalPoint();
    static engine::Size getGlvisibleSize();
    static engine::Point getPointOfSceneLeftUp();
    static engine::Point getPointOfSceneRightUp();
    static engine::Point getPointOfSceneRightBottom();
    static engine::Point getCenterOfScene();
    // The whole real design space, where dragged items may go.
    static engine::Rect getMovableRect();

    // True only when inner lies strictly inside outer; touching edges are outside.
    static bool JudgeContain(engine::Rect outer, engine::Rect inner);

private:
    static inline engine::Size designSize_;
    static inline engine::Size frameSize_;
    static inline float realDesignScale_ = 1.0f;
    static inline engine::Size realDesignSize_;
    static inline engine::Point designOffset_;
};

} // namespace namespaceQV
