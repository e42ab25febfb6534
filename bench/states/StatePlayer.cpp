/*
 * Plays a launched session by waiting, tapping and dragging in virtual frames. The Director's
 * renderer is kept aside in renderer_, so frames can run without drawing until drawWhile or
 * startDrawing puts it back.
 */
#include "states/StatePlayer.h"

#include "Director.h"
#include "scene/Node.h"

StatePlayer::StatePlayer(engine::Size framePixels, bool drawEveryFrame)
    : session_(framePixels), renderer_(engine::Director::getInstance()->getRenderer()) {
    if (!drawEveryFrame) {
        engine::Director::getInstance()->setRenderer(nullptr);
    }
}

// The body runs before session_ is destroyed, so the session is torn down with the renderer in
// place again.
StatePlayer::~StatePlayer() {
    startDrawing();
}

bool StatePlayer::waitFor(const std::function<bool()>& condition, double seconds) {
    const double frame = engine::Director::getInstance()->getAnimationInterval();
    for (double waited = 0; waited < seconds; waited += frame) {
        if (condition()) {
            return true;
        }
        driver().runFrames(1);
    }
    // The last frame run may have met the condition, so it is checked once more. With zero seconds
    // this is the only check.
    return condition();
}

engine::Node* StatePlayer::waitForNode(const std::string& type, double seconds) {
    waitFor([&type] { return findInRunningScene(type) != nullptr; }, seconds);
    return findInRunningScene(type);
}

void StatePlayer::tap(const engine::Node* node) {
    driver().tap(centreOf(node));
}

void StatePlayer::drag(const engine::Node* node, engine::Point to, double seconds) {
    driver().drag(centreOf(node), to, seconds);
}

void StatePlayer::drawWhile(const std::function<void()>& moves) {
    engine::Director* director = engine::Director::getInstance();
    // What was set before is restored, not null, so a player that draws every frame goes on
    // drawing afterwards.
    engine::Renderer* before = director->getRenderer();
    director->setRenderer(renderer_);
    moves();
    director->setRenderer(before);
}

void StatePlayer::startDrawing() {
    engine::Director::getInstance()->setRenderer(renderer_);
}
