#pragma once

#include "base/Geometry.h"

// What the panda and the skulls read from the jump game every frame and tell it.
class JumpGame {
public:
    virtual ~JumpGame() = default;
    [[nodiscard]] virtual bool getGameFinished() const = 0;
    // The trampoline's bed, where the panda bounces and a skull ends the game.
    [[nodiscard]] virtual engine::Rect getPandaRect() const = 0;
    virtual void addSkull(bool angled) = 0;
    virtual void changeJumpDesktop() = 0;
    virtual void jumpFailed() = 0;
};
