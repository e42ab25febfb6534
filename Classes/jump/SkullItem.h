#pragma once

#include "scene/Sprite.h"

#include "base/Geometry.h"

class JumpGame;

// A friendly skull that drops from the sky in the jump game; one that lands in the trampoline's bed ends
// the game, one that falls beside it goes once it is below the screen.
class SkullItem : public engine::Sprite {
public:
    static constexpr float kStraightSpeed = -250;
    static constexpr float kGravity = 150;

    // Null when the picture cannot be loaded.
    static engine::RefPtr<SkullItem> createWithAngle(const char* picture, bool angled);
    bool initWithAngle(const char* picture, bool angled);
    [[nodiscard]] const char* typeName() const override { return "SkullItem"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    [[nodiscard]] bool isAngled() const { return angled; }
    [[nodiscard]] float getVerticalSpeed() const { return verticalSpeed; }

private:
    [[nodiscard]] JumpGame* game() const;

    bool angled = false;
    float verticalSpeed = 0;
    engine::Rect bounceZone;
};
