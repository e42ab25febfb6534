#pragma once

#include "hub/TouchNode.h"

#include <string>

class BabyDelegate;

namespace engine {
class Animate;
}

// The chosen pet: blinks now and then, laughs when touched and reports the tap to its delegate.
class Baby : public TouchNode {
public:
    // Null when the pet's normal picture cannot be loaded.
    static engine::RefPtr<Baby> createWithParams(int index, const std::string& folder);
    bool initWithParams(int index, const std::string& folder);
    [[nodiscard]] const char* typeName() const override { return "Baby"; }

    // The blink starts this many seconds after the pet starts running in a scene.
    void runAnimtaion(float delay);
    // Blinks forever: 4 s open, 0.2 s closed.
    void runAnimation();
    void setTouchDelegate(BabyDelegate* delegate) { delegate_ = delegate; }
    void delayPerform();
    void setTrue() { ready_ = true; }

    [[nodiscard]] int getIndex() const { return index_; }
    [[nodiscard]] bool isReady() const { return ready_; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    std::string normalPicture_;
    std::string closeEyePicture_;
    std::string smilePicture_;
    int index_ = 0;
    BabyDelegate* delegate_ = nullptr;
    engine::RefPtr<engine::Animate> smileAction_;
    bool ready_ = false;
};
