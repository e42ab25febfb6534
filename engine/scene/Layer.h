#pragma once

#include "input/Touch.h"
#include "scene/Node.h"

namespace engine {

// A window-sized node that can take touches: enable them and override the TouchDelegate handlers.
class Layer : public Node, public TouchDelegate {
public:
    static RefPtr<Layer> create();
    ~Layer() override;
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Layer"; }

    // Registered with the touch dispatcher while the layer is running.
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool onTouchBegan(Touch* /*touch*/) override { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    virtual void registerWithTouchDispatcher();

private:
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool registered_ = false;
    int touchPriority_ = 0;
};

} // namespace engine
