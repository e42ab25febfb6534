#pragma once

#include "base/Geometry.h"

// Hears where a touch on a DRScrollView began, that it became a scroll, and where it ended.
class DRScrollViewDelegate {
public:
    virtual ~DRScrollViewDelegate() = default;
    virtual void scrollViewTouchBegin(engine::Point /*location*/) {}
    virtual void scrollViewWillScroll() {}
    virtual void scrollViewTouchEnd(engine::Point /*location*/) {}
};
