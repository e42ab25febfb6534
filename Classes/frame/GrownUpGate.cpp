/*
 * Puts a dimmed layer with a small addition over the running scene and runs a stored request only
 * when the sum is answered correctly. open() creates the gate and hands it to the scene; touches
 * are turned into a key or close hit by hitAt, and press() checks each digit as it comes. The
 * close button, a wrong digit and the back key all end in close(false), which drops the request,
 * while the full answer ends in close(true). Once closing_ is set, touches, the back key and
 * playGoals no longer act.
 */
#include "frame/GrownUpGate.h"

#include "Director.h"
#include "base/Log.h"
#include "frame/KeypadDispatchCenter.h"
#include "input/Touch.h"
#include "platform/WallClock.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/QVVisibleRect.h"

#include <random>
#include <utility>

using namespaceQV::QVVisibleRect;

namespace {
constexpr engine::Color4 kDim{0, 0, 0, 210};
// current() finds the open gate by this tag, which is how open() refuses a second one.
constexpr int kTag = 0x6A7E;
constexpr float kKeyScale = 0.8f;
constexpr float kKeySpacing = 116;
constexpr float kFirstRowY = -40;
constexpr float kRowGap = 124;
constexpr float kTitleY = 250;
constexpr float kQuestionY = 150;
constexpr float kQuestionScale = 1.6f;
constexpr float kCloseInset = 70;
// The first number is a two-digit one and the second a single digit, so that every answer has two digits.
constexpr int kFirstLowest = 11;
// The first number runs from 11 to 49 and the second from 2 to 9, so sums lie between 13 and 58.
// showQuestion pads to two places and relies on this when the ranges are changed.
constexpr int kFirstChoices = 39;
constexpr int kSecondLowest = 2;
constexpr int kSecondChoices = 8;

// Counts the openings, so that two in the same second still ask different sums.
unsigned openings = 0;

// Keys 1 to 5 in the upper row and 6 to 9 and 0 below, as on a phone's number pad turned on its side.
engine::Point keyOffset(int digit) {
    // Zero takes the last place. Digit 7 has place 6, so column 1 of the lower row: x = (1 - 2) *
    // 116 = -116, y = -40 - 124 = -164.
    const int place = digit == 0 ? 9 : digit - 1;
    return {(static_cast<float>(place % 5) - 2) * kKeySpacing,
            kFirstRowY - static_cast<float>(place / 5) * kRowGap};
}
} // namespace

// Returns true once the gate is on the scene, not when it is passed. On false the request is
// discarded and will not run.
bool GrownUpGate::open(std::function<void()> passed) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return false;
    }
    if (current()) {
        engine::log("GrownUpGate: already open, the request waits for it");
        return false;
    }
    engine::RefPtr<GrownUpGate> gate = engine::makeInitialised<GrownUpGate>();
    if (!gate) {
        return false;
    }
    gate->passed_ = std::move(passed);
    scene->addChild(gate, kZOrder, kTag);
    return true;
}

GrownUpGate* GrownUpGate::current() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Only direct children of the running scene are searched, and the cast gives null if another
    // kind of node carries the tag.
    return scene ? dynamic_cast<GrownUpGate*>(scene->getChildByTag(kTag)) : nullptr;
}

bool GrownUpGate::init() {
    if (!initWithColor(kDim)) {
        return false;
    }
    // Seeded from the wall clock in whole seconds and the count of openings, so that a test can draw the
    // same.
    std::minstd_rand draw(
        static_cast<std::minstd_rand::result_type>(engine::wallClockNowMicroseconds() / 1000000) +
        openings++);
    first_ = kFirstLowest + static_cast<int>(draw() % kFirstChoices);
    second_ = kSecondLowest + static_cast<int>(draw() % kSecondChoices);

    const engine::Point centre = QVVisibleRect::getCenterOfScene();
    engine::RefPtr<engine::Label> title =
        engine::Label::create("For grown-ups", kFont, 0, engine::TextAlignment::Center);
    title->setPosition(centre + engine::Point{0, kTitleY});
    addChild(title);
    engine::RefPtr<engine::Label> question =
        engine::Label::create("", kFont, 0, engine::TextAlignment::Center);
    question->setPosition(centre + engine::Point{0, kQuestionY});
    question->setScale(kQuestionScale);
    addChild(question);
    question_ = question.get();
    // Needs both numbers drawn and question_ set, so it comes after them.
    showQuestion();

    for (int digit = 0; digit < kKeyCount; ++digit) {
        engine::RefPtr<engine::Sprite> key = engine::Sprite::create(kKeyPicture);
        key->setScale(kKeyScale);
        key->setPosition(centre + keyOffset(digit));
        engine::RefPtr<engine::Label> label =
            engine::Label::create(std::to_string(digit), kFont, 0, engine::TextAlignment::Center);
        const engine::Size size = key->getContentSize();
        // The label is a child of the key, so this is the middle of the key's own box, and the
        // key's scale applies on top: 1.6 * 0.8 = 1.28 in all.
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        label->setScale(kQuestionScale);
        key->addChild(label);
        addChild(key);
        keys_[digit] = key.get();
    }
    engine::RefPtr<engine::Sprite> close = engine::Sprite::create(kClosePicture);
    close->setPosition(QVVisibleRect::getPointOfSceneLeftUp() + engine::Point{kCloseInset, -kCloseInset});
    addChild(close);
    closeButton_ = close.get();

    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void GrownUpGate::showQuestion() {
    std::string shown = typed_;
    shown.resize(2, '?');
    question_->setString(std::to_string(first_) + " + " + std::to_string(second_) + " = " + shown);
}

int GrownUpGate::hitAt(engine::Point world) const {
    // Tested before the keys, so close wins where the boxes overlap.
    if (closeButton_->worldBoundingBox().containsPoint(world)) {
        return kCloseHit;
    }
    for (int digit = 0; digit < kKeyCount; ++digit) {
        if (keys_[digit]->worldBoundingBox().containsPoint(world)) {
            return digit;
        }
    }
    return kNoHit;
}

bool GrownUpGate::onTouchBegan(engine::Touch* touch) {
    pressedHit_ = closing_ ? kNoHit : hitAt(touch->getLocation());
    // Every touch is the gate's while it is open, on a key or not.
    return true;
}

void GrownUpGate::onTouchEnded(engine::Touch* touch) {
    // Clears the press whatever follows. A hit counts only when the finger lifts on the same
    // target it went down on, so sliding off a key cancels it.
    const int hit = std::exchange(pressedHit_, kNoHit);
    if (hit != kNoHit && !closing_ && hitAt(touch->getLocation()) == hit) {
        press(hit);
    }
}

void GrownUpGate::onTouchCancelled(engine::Touch* /*touch*/) {
    pressedHit_ = kNoHit;
}

void GrownUpGate::press(int hit) {
    if (hit == kCloseHit) {
        close(false);
        return;
    }
    const std::string answerText = std::to_string(answer());
    // Compares with the next expected digit: for 45 only 4 is accepted first, then only 5. The
    // index stays in range because the last correct digit closes the gate at once.
    if (answerText[typed_.size()] != static_cast<char>('0' + hit)) {
        close(false);
        return;
    }
    typed_ += static_cast<char>('0' + hit);
    showQuestion();
    if (typed_ == answerText) {
        close(true);
    }
}

void GrownUpGate::close(bool passed) {
    closing_ = true;
    // The request may end the game or replace the scene; the gate must live until it has run.
    engine::RefPtr<GrownUpGate> self(this);
    // Moved out of the member, so the request can run at most once.
    std::function<void()> request = std::exchange(passed_, nullptr);
    engine::log(passed ? "GrownUpGate: passed" : "GrownUpGate: closed, nothing asked");
    // Removed before the request runs, so current() no longer finds this gate and the request may
    // open a new one.
    removeFromParent(true);
    if (passed && request) {
        request();
    }
}

void GrownUpGate::onBackKey() {
    if (!closing_) {
        close(false);
    }
}

void GrownUpGate::onEnter() {
    LayerColor::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void GrownUpGate::onExit() {
    // Pairs with addDelegate in onEnter, so the gate hears the back key only while it is on the
    // stage.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    LayerColor::onExit();
}

std::vector<engine::PlayGoal> GrownUpGate::playGoals() const {
    if (closing_) {
        return {};
    }
    // Offers the close button alone, so following this goal dismisses the gate without running the
    // request.
    return {engine::PlayGoal::tapOn(*closeButton_)};
}
