#pragma once

#include "input/Touch.h"
#include "scene/Sprite.h"

// A sprite that is its own one-touch handler; a subclass registers it with touch dispatch.
class TouchNode : public engine::Sprite, public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}
    [[nodiscard]] const char* typeName() const override { return "TouchNode"; }
};
