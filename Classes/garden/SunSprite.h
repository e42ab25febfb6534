#pragma once

#include "base/Ref.h"
#include "input/Touch.h"
#include "scene/Sprite.h"

// The big sun in the sky: once started, it asks the garden for a little sun and a cloud about once a
// second until the garden tells it the sun meter is full.
class SunSprite : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr float kTickSeconds = 1.0f / 30;
    static constexpr float kFirstDelay = 0.5f;
    static constexpr float kRestSeconds = 0.5f;

    // Null when its picture cannot be loaded.
    static engine::RefPtr<SunSprite> createOne();
    [[nodiscard]] const char* typeName() const override { return "SunSprite"; }

    void runAnimation();
    void updateSun(float dt);
    void productSun();
    void setFinished(bool finished) { finished_ = finished; }
    [[nodiscard]] bool isFinished() const { return finished_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    bool finished_ = false;
};
