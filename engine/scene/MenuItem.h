#pragma once

#include "scene/Node.h"

#include <functional>

namespace engine {

// Something a Menu can press: it shows itself selected while a finger is on it and calls its target when
// the finger is lifted on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The target is not held: it must outlive the item or be replaced first.
    template <class T> void setTarget(T* target, void (T::*selector)(Node*)) {
        callback_ = [target, selector](Node* sender) { (target->*selector)(sender); };
    }

    // Calls the target with this item, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Whether the world point lies on the item's content box (rotation and scale included).
    [[nodiscard]] bool containsWorldPoint(Point world) const;

    [[nodiscard]] const char* typeName() const override { return "MenuItem"; }
    [[nodiscard]] std::optional<bool> dumpEnabled() const override { return enabled_; }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
