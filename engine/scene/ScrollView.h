#pragma once

#include "scene/Layer.h"

namespace engine {

// A clipped view of viewSize onto a larger container that the finger drags along the view's direction.
// The content offset is the container's position: from the content's size down to 0 on each axis it shows
// content. A drag may pull past that by the bounce limits; released, the container coasts and then springs
// back inside. An animated offset runs as an action of the scroll view itself.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr float kInsetRatio = 0.2f;
    static constexpr float kSpringBackSeconds = 0.2f;

    // Without a container the view makes an empty one.
    static RefPtr<ScrollView> create(Size viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(Size viewSize, Node* container = nullptr);

    // The view's own size is its content box.
    void setViewSize(Size size);
    [[nodiscard]] Size getViewSize() const { return getContentSize(); }
    // The container is placed at offset (0, 0) with its anchor at its corner.
    void setContainer(Node* container);
    [[nodiscard]] Node* getContainer() const { return container_; }
    void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction getDirection() const { return direction_; }
    // Without bouncing a drag stops at the content's ends.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    [[nodiscard]] bool isBounceable() const { return bounceable_; }
    // Sizes the container (not the view); nothing without a container.
    void setContentSize(Size size) override;

    // At once, or animated over a short spring time.
    void setContentOffset(Point offset, bool animated = false);
    void setContentOffsetInDuration(Point offset, float seconds);
    [[nodiscard]] Point getContentOffset() const;
    [[nodiscard]] bool isAnimatingOffset() const;
    // Offsets at which the content's far and near ends meet the view's edges.
    [[nodiscard]] Point minContainerOffset() const;
    [[nodiscard]] Point maxContainerOffset() const;
    // How far a drag may take the offset; updateInset sets them whenever the view or the content changes.
    void setBounceLimits(Point lower, Point upper);
    [[nodiscard]] Point getLowerBounceLimit() const { return lowerLimit_; }
    [[nodiscard]] Point getUpperBounceLimit() const { return upperLimit_; }
    virtual void updateInset();

    [[nodiscard]] bool isDragging() const { return tracked_ != nullptr; }
    [[nodiscard]] bool isTouchMoved() const { return touchMoved_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "ScrollView"; }

protected:
    // Forgets the touch in progress and whether it moved.
    void resetTouchTracking();

private:
    [[nodiscard]] bool isShownOnScreen() const;
    [[nodiscard]] Point alongDirection(Point delta) const;
    [[nodiscard]] Point clampToContent(Point offset) const;
    void finishTouch(Touch* touch);
    void coast();
    void stopCoasting();
    // Springs the container back inside the content's ends when it is outside.
    void relocateContainer();

    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    Point lowerLimit_;
    Point upperLimit_;
    // Identity only, never read.
    const Touch* tracked_ = nullptr;
    bool touchMoved_ = false;
    // Points per frame of the last move, and the frame it came in.
    Point velocity_;
    unsigned lastMoveFrame_ = 0;
};

} // namespace engine
