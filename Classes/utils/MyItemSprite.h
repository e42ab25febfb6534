#pragma once

#include "base/Color.h"
#include "scene/MenuItemSprite.h"

// A picture button whose pressed look is the same picture tinted grey. With changeEnabler set, each tap
// disables the button and its menu for half a second, so a double tap fires once.
class MyItemSprite : public engine::MenuItemSprite {
public:
    static constexpr float kTapBlockSeconds = 0.5f;
    static constexpr engine::Color3 kPressedTint{166, 166, 166};

    // The picture as normal image and, tinted, as selected image; no disabled image and no target yet.
    static engine::RefPtr<MyItemSprite> menuItems(const char* file, bool changeEnabler);

    void setChangeEnabler(bool changeEnabler) { changeEnabler_ = changeEnabler; }
    [[nodiscard]] bool getChangeEnabler() const { return changeEnabler_; }

    // The target first, then the half-second block of the menu and of the item.
    void activate() override;
    // Enables the parent menu again, if the item still has one.
    void setMenuEnable();
    // Drops a pending setMenuEnable, for a menu its scene has disabled meanwhile.
    void cancelMenuEnable() { unschedule("setMenuEnable"); }
    void setEnbleTrue();

    [[nodiscard]] const char* typeName() const override { return "MyItemSprite"; }

private:
    bool changeEnabler_ = false;
};
