#pragma once

#include "frame/KeypadDelegate.h"
#include "harness/PlayGoals.h"
#include "scene/LayerColor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// Stands in front of everything that leads out of the game or ends it: two sums with three-digit answers,
// tapped digit by digit on ten big keys, new each time it opens. The right digits in order let the request
// through; a wrong digit, the home button or the back key close it and nothing happens. Random taps pass one
// opening in 11^6 = 1,771,561 at best (see kRandomPassChance); a grown-up passes in a few seconds.
class GrownUpGate : public engine::LayerColor, public KeypadDelegate, public engine::PlayGoalSource {
public:
    static constexpr const char* kFont = "new_text.fnt";
    static constexpr const char* kKeyPicture = "dialog/key.png";
    static constexpr const char* kClosePicture = "ui/btn_home.png";
    // Before every dialog and button of the scene below.
    static constexpr int kTouchPriority = -512;
    static constexpr int kZOrder = 10000;
    static constexpr int kKeyCount = 10;
    static constexpr int kSumCount = 2;
    static constexpr int kAnswerDigits = 3;
    // A tap that does anything lands on one of the ten keys or home, and only the next right digit keeps the
    // gate open: even a child who never taps beside them passes with (1/11)^6, about 5.6 in 10 million.
    static constexpr double kRandomPassChance = [] {
        double chance = 1;
        for (int digit = 0; digit < kSumCount * kAnswerDigits; ++digit) {
            chance /= kKeyCount + 1;
        }
        return chance;
    }();

    struct Sum {
        int first = 0;
        int second = 0;
        [[nodiscard]] int answer() const { return first + second; }
        [[nodiscard]] std::string text() const;
    };
    // The sums of every later opening follow from this seed (a launch takes it from the wall clock).
    static void seedDraws(uint64_t seed);
    // Opens the gate over the running scene; `passed` runs once the answer is right. While a gate is open
    // another request is refused, so that two taps ask once. False when no gate could be opened.
    static bool open(std::function<void()> passed);
    // The open gate of the running scene, or null.
    [[nodiscard]] static GrownUpGate* current();

    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "GrownUpGate"; }

    [[nodiscard]] const std::array<Sum, kSumCount>& sums() const { return sums_; }
    // Every digit to tap, in order: the answers one after the other.
    [[nodiscard]] std::string answerKeys() const;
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
    void showQuestions();
    // Removes the gate; runs the request only when it was passed.
    void close(bool passed);

    static constexpr int kCloseHit = -1;
    static constexpr int kNoHit = -2;

    std::function<void()> passed_;
    std::array<Sum, kSumCount> sums_;
    // The digits of the answers tapped so far.
    std::string typed_;
    int pressedHit_ = kNoHit;
    bool closing_ = false;
    std::array<engine::Label*, kSumCount> questions_ = {};
    engine::Sprite* keys_[kKeyCount] = {};
    engine::Sprite* closeButton_ = nullptr;
};
