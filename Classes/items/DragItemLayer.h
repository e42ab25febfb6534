#pragma once

#include "items/ItemBase.h"

#include "scene/Layer.h"

#include <map>
#include <vector>

class ClipLayer;

// A framed, clipped strip of items that scrolls along one axis under a finger and springs back when pulled
// past an end; a drag across the strip hands the touch to the item under the finger instead.
class DragItemLayer : public engine::Layer {
public:
    enum Direction : int { kDirectionHorizontal = 1, kDirectionVertical = 2 };
    using ItemArray = std::vector<engine::RefPtr<ItemBase>>;

    // The items are held for the tray's lifetime; a null array is reported and gives an empty tray.
    static engine::RefPtr<DragItemLayer> createWithArray(Direction direction, const ItemArray* items);
    bool initWithArray(Direction direction, const ItemArray* items);

    // Adds the frame picture and sizes and places the clip by it; once, before the tray is shown.
    // A position of (0, 0) means the default place along the screen's bottom (row) or left edge (column).
    void setFrame(const char* file, float marginX, float marginY, engine::Point position);
    // From the container's space (where the items sit) to scene space.
    [[nodiscard]] engine::Point convertToWorld(engine::Point p) const;
    // Puts an item back at its start position in the container.
    void addItemtoContainer(ItemBase* item);
    // Forgets the used item and lays the others out again from the start.
    void reloadChildren(ItemBase* used);
    // Shows the far end of a row: gliding when animated is non-zero, at once otherwise.
    void scrolltoLeft(float animated);
    // Shows the start of a row: gliding when animated is non-zero, at once otherwise.
    void scrolltoRight(float animated);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    [[nodiscard]] const char* typeName() const override { return "DragItemLayer"; }

    [[nodiscard]] Direction getDirection() const { return direction_; }
    [[nodiscard]] engine::Point getContentOffset() const { return contentOffset_; }
    [[nodiscard]] engine::Size getScrollContentSize() const { return contentSize_; }
    [[nodiscard]] const ItemArray& getItems() const { return items_; }
    [[nodiscard]] ClipLayer* getClip() const { return clip_.get(); }
    [[nodiscard]] engine::Layer* getContainer() const { return container_.get(); }

private:
    [[nodiscard]] bool isRow() const { return direction_ == kDirectionHorizontal; }
    // Places every item along the axis from the start, 15 points apart, and returns their extent; an item
    // held outside the tray only gets its new slot as its start position.
    engine::Size layOutItems();
    // Lifted out of the tray into the scene and not yet put back.
    [[nodiscard]] bool isHeldOutside(const ItemBase* item) const;
    [[nodiscard]] bool isPullOut(float angleDegrees) const;
    void scrollBy(engine::Point delta);
    // Hands the touch to whatever is under the finger, the items first.
    void _dispatchTouch(engine::Touch* touch);
    void moveEnd(engine::Touch* touch);
    void startSpring(engine::Size distance);
    void deaccelerateScrolling(float dt);

    ItemArray items_;
    engine::RefPtr<ClipLayer> clip_;
    engine::RefPtr<engine::Layer> container_;
    Direction direction_ = kDirectionHorizontal;
    engine::Point contentOffset_;
    engine::Size contentSize_;
    engine::Size springDistance_;
    engine::Point sprung_;
    // A touch the tray holds: whether it began inside the clip, is known to scroll, and moved.
    struct HeldTouch {
        bool tracking = false;
        bool directionDecided = false;
        bool moved = false;
    };
    // By touch id.
    std::map<int, HeldTouch> touches_;
    // A touch began inside the clip, so a running spring-back must stop.
    bool stopSpring_ = false;
};
