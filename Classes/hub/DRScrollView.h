#pragma once

#include "scene/ScrollView.h"

class DRScrollViewDelegate;

// A scroll view along one axis that swallows the touches it claims, notes when a touch has moved far enough
// to be a scroll, and hands a short tap to the TouchNode child of its container under the finger.
class DRScrollView : public engine::ScrollView {
public:
    // A touch that ends closer than this to where it began, along the scroll axis, is a tap.
    static constexpr float kTapDistance = 10.0f;
    // Movement along the scroll axis that makes a touch a scroll.
    static constexpr float kHorizontalMoveThreshold = 5.0f;
    static constexpr float kVerticalMoveThreshold = 5.0f;
    // Shares of the view height a drag may pull the content past its top and bottom ends.
    static constexpr float kVerticalRatioTop = 0.1f;
    static constexpr float kVerticalRatioBottom = 0.1f;

    static engine::RefPtr<DRScrollView> create(engine::Size viewSize);
    bool initWithSize(engine::Size viewSize);
    virtual void SetDRScrollViewDelegate(DRScrollViewDelegate* delegate) { delegate_ = delegate; }

    // Whether the current (or last) touch has become a scroll.
    [[nodiscard]] bool isScrolled() const { return scrolled_; }
    [[nodiscard]] engine::Point getTouchStartPoint() const { return touchStart_; }

    void updateInset() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    [[nodiscard]] const char* typeName() const override { return "DRScrollView"; }

private:
    // Offers the touch to the first TouchNode of the container whose box holds it; one that claims it also
    // gets the end.
    void forwardTap(engine::Touch* touch);

    DRScrollViewDelegate* delegate_ = nullptr;
    bool scrolled_ = false;
    engine::Point touchStart_;
};
