/*
 * Lays a dimmed layer with two additions over the running scene and holds back a stored request
 * until both answers are tapped. open() builds the gate, stores the request and adds the gate
 * under the tag by which current() finds it again. A touch is resolved to a hit when it begins and
 * again when it ends, and press() compares that hit with the next digit of answerKeys(). The digit
 * either extends typed_, which also feeds the text on screen, or ends in close(). Once closing_ is
 * set there, keys, home button and back key do nothing more.
 */
#include "frame/GrownUpGate.h"

#include "Director.h"
#include "base/Log.h"
#include "frame/KeypadDispatchCenter.h"
#include "input/Touch.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/QVVisibleRect.h"

#include <random>
#include <utility>

using namespaceQV::QVVisibleRect;

namespace {
constexpr engine::Color4 kDim{0, 0, 0, 210};
constexpr int kTag = 0x6A7E;
constexpr float kKeyScale = 0.8f;
constexpr float kKeySpacing = 116;
constexpr float kFirstRowY = -40;
constexpr float kRowGap = 124;
constexpr float kTitleY = 250;
constexpr float kQuestionY = 170;
constexpr float kQuestionGap = 72;
constexpr float kQuestionScale = 1.6f;
constexpr float kCloseInset = 70;
// A three-digit number and a two-digit one, so that every answer has three digits (110 to 998).
constexpr int kFirstLowest = 100;
// With 800 choices from 100 the first number ends at 899, and 90 choices from 10 end the second at
// 99. The assertion guards the fixed width of the answers, which showQuestions() needs to cut
// typed_ into lines.
constexpr int kFirstChoices = 800;
constexpr int kSecondLowest = 10;
constexpr int kSecondChoices = 90;
static_assert(kFirstLowest + kSecondLowest >= 100 &&
              kFirstLowest + kFirstChoices - 1 + kSecondLowest + kSecondChoices - 1 <= 999);

// One stream of sums per launch: what a gate asks depends on nothing but the seed and the openings before.
std::mt19937_64& draws() {
    // A default-constructed generator starts from a fixed seed, so the sums repeat from launch to
    // launch unless seedDraws() runs first.
    static std::mt19937_64 generator;
    return generator;
}

// The result lies between lowest and lowest + choices - 1, and choices must be above zero because
// it is the divisor. With 10 and 90, a draw that leaves the remainder 37 gives 47.
int drawBetween(int lowest, int choices) {
    return lowest + static_cast<int>(draws()() % static_cast<uint64_t>(choices));
}

// Keys 1 to 5 in the upper row and 6 to 9 and 0 below, as on a phone's number pad turned on its side.
engine::Point keyOffset(int digit) {
    // Zero takes the last of the places 0 to 9. Digit 7 has place 6, which is column 1 of the
    // lower row, so its offset is (1 - 2) * 116 = -116 across and -40 - 124 = -164 up.
    const int place = digit == 0 ? 9 : digit - 1;
    return {(static_cast<float>(place % 5) - 2) * kKeySpacing,
            kFirstRowY - static_cast<float>(place / 5) * kRowGap};
}
} // namespace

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

std::string GrownUpGate::Sum::text() const {
    return std::to_string(first) + " + " + std::to_string(second);
}

void GrownUpGate::seedDraws(uint64_t seed) {
    draws().seed(seed);
}

// Sums of 345 + 67 and 120 + 15 give "412135".
std::string GrownUpGate::answerKeys() const {
    std::string keys;
    for (const Sum& sum : sums_) {
        keys += std::to_string(sum.answer());
    }
    return keys;
}

GrownUpGate* GrownUpGate::current() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GrownUpGate*>(scene->getChildByTag(kTag)) : nullptr;
}

bool GrownUpGate::init() {
    if (!initWithColor(kDim)) {
        return false;
    }
    for (Sum& sum : sums_) {
        sum.first = drawBetween(kFirstLowest, kFirstChoices);
        sum.second = drawBetween(kSecondLowest, kSecondChoices);
    }
    // A host that cannot see the screen (the phone library's test run) reads the sums here.
    engine::log("GrownUpGate: asks %s, then %s", sums_[0].text().c_str(), sums_[1].text().c_str());

    const engine::Point centre = QVVisibleRect::getCenterOfScene();
    engine::RefPtr<engine::Label> title =
        engine::Label::create("For grown-ups", kFont, 0, engine::TextAlignment::Center);
    title->setPosition(centre + engine::Point{0, kTitleY});
    addChild(title);
    for (int line = 0; line < kSumCount; ++line) {
        engine::RefPtr<engine::Label> question =
            engine::Label::create("", kFont, 0, engine::TextAlignment::Center);
        question->setPosition(centre +
                              engine::Point{0, kQuestionY - static_cast<float>(line) * kQuestionGap});
        question->setScale(kQuestionScale);
        addChild(question);
        // The bare pointer is good only while the label stays a child of the gate, since the local
        // handle ends with this pass. The keys and the home button are kept the same way.
        questions_[line] = question.get();
    }
    // Reads sums_ and writes to every entry of questions_, so it has to come after both have been
    // filled.
    showQuestions();

    for (int digit = 0; digit < kKeyCount; ++digit) {
        engine::RefPtr<engine::Sprite> key = engine::Sprite::create(kKeyPicture);
        key->setScale(kKeyScale);
        key->setPosition(centre + keyOffset(digit));
        engine::RefPtr<engine::Label> label =
            engine::Label::create(std::to_string(digit), kFont, 0, engine::TextAlignment::Center);
        const engine::Size size = key->getContentSize();
        // The label is a child of the key, so its place is measured in the key's unscaled size and
        // it shrinks with the key: the digit shows at 1.6 * 0.8 = 1.28.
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

void GrownUpGate::showQuestions() {
    for (int line = 0; line < kSumCount; ++line) {
        const size_t from = static_cast<size_t>(line * kAnswerDigits);
        std::string shown = from < typed_.size() ? typed_.substr(from, kAnswerDigits) : "";
        shown.resize(kAnswerDigits, '?');
        questions_[line]->setString(sums_[line].text() + " = " + shown);
    }
}

int GrownUpGate::hitAt(engine::Point world) const {
    // The home button is tested before the keys, so it would win wherever the boxes overlap.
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
    // A press counts only if the finger lifts on the same key or button it came down on; sliding
    // off drops it. The stored hit is cleared first, whatever the outcome.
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
    const std::string keys = answerKeys();
    // typed_ holds only digits already found right, so its length is the index of the one due
    // next: with "412135" wanted and "41" typed, only 2 is accepted. The index stays inside the
    // string because the last right digit closes the gate, and a closing gate takes no more
    // presses.
    if (keys[typed_.size()] != static_cast<char>('0' + hit)) {
        close(false);
        return;
    }
    typed_ += static_cast<char>('0' + hit);
    showQuestions();
    if (typed_ == keys) {
        close(true);
    }
}

void GrownUpGate::close(bool passed) {
    // Set before anything else, so that input arriving during the removal or the request cannot
    // close the gate a second time.
    closing_ = true;
    // The request may end the game or replace the scene; the gate must live until it has run.
    engine::RefPtr<GrownUpGate> self(this);
    std::function<void()> request = std::exchange(passed_, nullptr);
    engine::log(passed ? "GrownUpGate: passed" : "GrownUpGate: closed, nothing asked");
    // The gate leaves the scene before the request runs, so current() no longer finds it and the
    // request may itself open a new gate.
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

// The dispatch center holds its receivers, so without this removal the gate would stay alive and
// keep taking the back key after leaving the scene.
void GrownUpGate::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    LayerColor::onExit();
}

std::vector<engine::PlayGoal> GrownUpGate::playGoals() const {
    if (closing_) {
        return {};
    }
    return {engine::PlayGoal::tapOn(*closeButton_)};
}
