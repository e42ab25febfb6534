#pragma once

#include "scene/ScrollView.h"

namespace engine {
class Menu;
}

// A scroll view holding a menu, which tells taps from drags itself: a touch that ends less than 10 points
// along the scroll axis from where it began is a tap, handed to the menu at the end; the pressed button
// shows for 0.2 s and is then activated. Anything longer only scrolls.
class ScrollMenu : public engine::ScrollView {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr float kTapDistance = 10.0f;
    static constexpr float kPressedSeconds = 0.2f;

    static engine::RefPtr<ScrollMenu> create();
    bool init() override;

    // Replaces the menu in the container; the new one sits at (0, 0).
    void setMenu(engine::Menu* newMenu);
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }
    void setScrollEnable(bool enable) { scrollEnable_ = enable; }
    [[nodiscard]] bool getScrollEnable() const { return scrollEnable_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Ends the menu's touch, which activates the button it shows pressed.
    void touchEnd(float dt);

    [[nodiscard]] const char* typeName() const override { return "ScrollMenu"; }

protected:
    void registerWithTouchDispatcher() override;

private:
    bool scrollEnable_ = true;
    engine::Menu* menu_ = nullptr;
    engine::Point touchBeganAt_;
    engine::Point touchEndedAt_;
};
