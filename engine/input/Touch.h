#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// One finger (or the mouse's left button) from down to up; locations in points.
class Touch : public Ref {
public:
    Touch(int id, Point start) : id_(id), location_(start), previous_(start), start_(start) {}

    [[nodiscard]] int getId() const { return id_; }
    [[nodiscard]] Point getLocation() const { return location_; }
    [[nodiscard]] Point getPreviousLocation() const { return previous_; }
    [[nodiscard]] Point getStartLocation() const { return start_; }
    [[nodiscard]] Point getDelta() const { return location_ - previous_; }
    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

// A targeted one-touch handler: claim a touch in began to receive its moves and its end.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
};

} // namespace engine
