#pragma once

#include "utils/Polygon.h"

#include "input/Touch.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <vector>

class ItemTouchDelegate;

// A picture that decides by a polygon hit test whether a touch is its own and tells its listeners about
// every touch it claims. It does not register with the touch dispatcher itself (see MovableItem).
class ItemBase : public engine::Sprite, public engine::TouchDelegate {
public:
    // The content box's four corners in scene space, so every transform up the tree counts.
    [[nodiscard]] virtual Polygon getPolygon();

    // Claims a touch that lands inside the polygon while touchable, after telling every listener. The
    // latest finger to take the item holds it: the moves and the end of an earlier one are ignored.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    // Listeners hear of the end only while the item is touchable.
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Not owned; listeners (the owning scenes) outlive their items. A listener already added is ignored.
    void addItemTouchDelegate(ItemTouchDelegate* delegate);

    // The flag only; registration with the touch dispatcher stays as it is.
    virtual void setTouchable(bool touchable) { touchable_ = touchable; }
    [[nodiscard]] bool getTouchable() const { return touchable_; }
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }

    // Stores the point only while no start position is stored yet (exactly (0, 0)): the first call wins.
    void setStartPos(engine::Point position);
    void setStartPosForce(engine::Point position) { startPos_ = position; }
    [[nodiscard]] engine::Point getStartPos() const { return startPos_; }

    [[nodiscard]] const char* typeName() const override { return "ItemBase"; }

protected:
    [[nodiscard]] bool isHeldBy(const engine::Touch* touch) const { return heldTouch_ == touch; }

    template <class Call> void notifyTouchDelegates(Call call) {
        // A copy: a listener may add another listener while it is told.
        const std::vector<ItemTouchDelegate*> delegates(touchDelegates_);
        for (ItemTouchDelegate* delegate : delegates) {
            call(*delegate);
        }
    }

private:
    std::vector<ItemTouchDelegate*> touchDelegates_;
    int touchPriority_ = 0;
    bool touchable_ = false;
    engine::Point startPos_;
    // The touch the item claimed last, until it ends; only compared, never used.
    const engine::Touch* heldTouch_ = nullptr;
};
