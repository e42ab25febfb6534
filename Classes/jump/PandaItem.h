#pragma once

#include "scene/Sprite.h"

class JumpGame;

// The toy panda of the jump game: it falls, a fixed step every frame, bounces up off the trampoline's
// bed, comes back in from the top with a new slant, and loses the game when it drops past the fail line.
class PandaItem : public engine::Sprite {
public:
    static constexpr float kStartSpeed = -100;
    static constexpr float kStartAngle = 15;
    static constexpr float kReturnSpeed = -150;
    static constexpr float kGravity = 150;
    static constexpr float kBounceFactor = -2;
    // The game runs at this many frames a second; a frame's step is the speed over it.
    static constexpr float kStepsPerSecond = 30;
    // How far above the visible top the panda turns back.
    static constexpr float kTopMargin = 10;

    // Null when the picture cannot be loaded.
    static engine::RefPtr<PandaItem> createWithMinY(const char* picture, float failLine);
    [[nodiscard]] const char* typeName() const override { return "PandaItem"; }

    void startUpdate();
    void update(float dt) override;
    void onEnter() override;

    [[nodiscard]] float getVerticalSpeed() const { return verticalSpeed; }
    void setVerticalSpeed(float speed) { verticalSpeed = speed; }
    [[nodiscard]] float getAngle() const { return angle; }
    void setAngle(float degrees);
    [[nodiscard]] float getFailLine() const { return failLine; }
    // The point that must be in the trampoline's bed for a bounce.
    [[nodiscard]] engine::Point footPoint() const;

private:
    float verticalSpeed = kStartSpeed;
    float angle = kStartAngle;
    float failLine = 0;
    JumpGame* game = nullptr;
};
