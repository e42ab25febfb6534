#pragma once

#include "frame/KeypadDelegate.h"
#include "harness/PlayGoals.h"
#include "scene/LayerColor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// Stands in front of everything that leads out of the game or ends it: a sum of two numbers whose two-digit
// answer is tapped on ten big keys, new each time it opens. The right digits let the request through; a
// wrong digit, the home button or the back key close it and nothing happens. A child tapping at random
// passes one opening in a hundred at best; a grown-up in a few seconds.
class GrownUpGate : public engine::LayerColor, public KeypadDelegate, public engine::PlayGoalSource {
public:
    static constexpr const char* kFont = "new_text.fnt";
    static constexpr const char* kKeyPicture = "dialog/key.png";
    static constexpr const char* kClosePicture = "ui/btn_home.png";
    // Before every dialog and button of the scene below.
    static constexpr int kTouchPriority = -512;
    static constexpr int kZOrder = 10000;
    static constexpr int kKeyCount = 10;

    // Opens the gate over the running scene; `passed` runs once the answer is right. While a gate is open
    // another request is refused, so that two taps ask once. False when no gate could be opened.
    static bool open(std::function<void()> passed);
    // The open gate of the running scene, or null.
    [[nodiscard]] static GrownUpGate* current();

    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "GrownUpGate"; }

    [[nodiscard]] int firstNumber() const { return first_; }
    [[nodiscard]] int secondNumber() const { return second_; }
    [[nodiscard]] int answer() const { return first_ + second_; }
    // The key showing the digit, and the home button: for the tests and the picture.
    [[nodiscard]] const engine::Sprite* key(int digit) const { return keys_[digit]; }
    [[nodiscard]] const engine::Sprite* closeButton() const { return closeButton_; }

    void onBackKey() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* /*touch*/) override {}
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The home button only: random play must never be shown the answer.
    [[nodiscard]] std::vector<engine::PlayGoal> playGoals() const override;
    [[nodiscard]] bool coversTheScene() const override { return true; }

private:
    // The key or the home button under the point: the digit, kCloseHit, or kNoHit.
    [[nodiscard]] int hitAt(engine::Point world) const;
    void press(int hit);
    void showQuestion();
    // Removes the gate; runs the request only when it was passed.
    void close(bool passed);

    static constexpr int kCloseHit = -1;
    static constexpr int kNoHit = -2;

    std::function<void()> passed_;
    int first_ = 0;
    int second_ = 0;
    // The digits of the answer tapped so far.
    std::string typed_;
    int pressedHit_ = kNoHit;
    bool closing_ = false;
    engine::Label* question_ = nullptr;
    engine::Sprite* keys_[kKeyCount] = {};
    engine::Sprite* closeButton_ = nullptr;
};
