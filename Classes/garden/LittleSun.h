#pragma once

#include "base/Ref.h"
#include "input/Touch.h"
#include "scene/Sprite.h"

#include <string>

// One little sun or cloud drifting down from the big sun; a tap tells the garden and bursts it. Its tag
// tells which it is.
class LittleSun : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kSunTag = 22220;
    static constexpr int kCloudTag = 22221;
    static constexpr int kBurstZ = 8;
    static constexpr float kPopSeconds = 0.3f;

    // Null when the picture cannot be loaded.
    static engine::RefPtr<LittleSun> createWithFile(const std::string& file);
    [[nodiscard]] const char* typeName() const override { return "LittleSun"; }

    void setTrue() { tappable_ = true; }
    void setFalse() { tappable_ = false; }
    [[nodiscard]] bool isTappable() const { return tappable_; }
    void addSunParticles();
    void addParticle();

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    void burst(const char* file);

    bool tappable_ = true;
};
