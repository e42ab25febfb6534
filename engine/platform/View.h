#pragma once

#include "base/Geometry.h"

namespace engine {

// Fits the design resolution to the frame with one uniform no-border scale: the design space covers the
// whole frame and whatever falls outside it is cut off. Window pixels <-> points happen here only.
class View {
public:
    void setFrameSize(Size pixels);
    [[nodiscard]] Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(Size points);
    [[nodiscard]] Size getDesignResolutionSize() const { return designSize_; }
    // Points to pixels.
    [[nodiscard]] float getScale() const { return scale_; }
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Point getVisibleOrigin() const;
    // Window pixels (origin top-left, y down) to scene points (origin bottom-left, y up), and back.
    [[nodiscard]] Point pixelsToPoints(Point pixels) const;
    [[nodiscard]] AffineTransform pointsToPixels() const;

private:
    void updateScale();

    Size frameSize_;
    Size designSize_;
    float scale_ = 1;
};

} // namespace engine
