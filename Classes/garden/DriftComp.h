#pragma once

#include "scene/Component.h"

#include <string>

// The fall of a little sun or a cloud: a steady sideways drift, a fall that grows faster every frame, and
// the shrink away once the node is well below the middle of the screen.
class DriftComp : public engine::Component {
public:
    static constexpr float kVanishBelowCentre = 50;
    static constexpr float kGrowStep = 0.04f;
    static constexpr float kShrinkStep = 0.05f;

    // Seeds the draw with the wall clock's whole seconds, so that drifts made in the same second match.
    explicit DriftComp(std::string name);

    void update(float dt) override;

    [[nodiscard]] float getHorizontalSpeed() const { return horizontalSpeed_; }
    [[nodiscard]] float getFallSpeed() const { return fallSpeed_; }
    [[nodiscard]] bool isVanishing() const { return vanishing_; }

private:
    float horizontalSpeed_;
    float fallSpeed_ = 0;
    bool vanishing_ = false;
};

// The drift of a little sun.
class LittleSunComp : public DriftComp {
public:
    LittleSunComp() : DriftComp("LittleSunComp") {}
};

// The drift of a cloud.
class CloudComp : public DriftComp {
public:
    CloudComp() : DriftComp("cloudComp") {}
};
