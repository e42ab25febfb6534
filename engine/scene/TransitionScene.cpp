/*
 * Runs a switch between two scenes as a scene of its own that enters, draws and ends both.
 * onEnter() turns touches off and starts the animation, whose last step calls finish(); leaving
 * earlier goes through onExit() instead. Both paths turn touches on again, and finished_ keeps the
 * second from repeating the first.
 */
#include "scene/TransitionScene.h"

#include "Director.h"
#include "input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    if (!Scene::init() || !incoming) {
        return false;
    }
    duration_ = seconds;
    incoming_ = incoming;
    return true;
}

void TransitionScene::setOutgoing(Scene* outgoing, bool cleanup) {
    // A slide still under way hands over first, so that this one covers the scene it brought in.
    if (auto* sliding = dynamic_cast<TransitionScene*>(outgoing); sliding && !sliding->finished_) {
        // Taken before finish(), which empties incoming_.
        RefPtr<Scene> broughtIn = sliding->incoming_;
        sliding->finish();
        outgoing = broughtIn;
    }
    outgoing_ = outgoing;
    cleanupOutgoing_ = cleanup;
}

void TransitionScene::onEnter() {
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(false);
    Scene::onEnter();
    if (outgoing_) {
        outgoing_->onExitTransitionDidStart();
    }
    incoming_->onEnter();
    startAnimation();
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    // Set before any call below, so that an onExit() reached during the hand-over leaves the
    // scenes alone.
    finished_ = true;
    // Keep both alive until the hand-over is complete.
    RefPtr<TransitionScene> self(this);
    RefPtr<Scene> incoming = incoming_;
    incoming->setPosition(0, 0);
    // Moving empties outgoing_, so that visit() and cleanup() no longer reach this scene.
    if (RefPtr<Scene> outgoing = std::move(outgoing_)) {
        outgoing->setPosition(0, 0);
        outgoing->onExit();
        if (cleanupOutgoing_) {
            outgoing->cleanup();
        }
    }
    Director* director = Director::getInstance();
    director->finishTransition(this, incoming);
    director->getTouchDispatcher().setDispatchEvents(true);
    // The base versions on purpose: this class's cleanup() would also clean up the incoming scene,
    // still held here and about to go on.
    Scene::onExit();
    Scene::cleanup();
    incoming->onEnterTransitionDidFinish();
    incoming_.reset();
}

void TransitionScene::onExit() {
    // Left before the end (the director ended or another switch came): the scenes leave with it.
    if (!finished_) {
        finished_ = true;
        Director::getInstance()->getTouchDispatcher().setDispatchEvents(true);
        if (incoming_ && incoming_->isRunning()) {
            incoming_->onExit();
        }
        if (outgoing_ && outgoing_->isRunning()) {
            outgoing_->onExit();
        }
    }
    Scene::onExit();
}

void TransitionScene::cleanup() {
    // After finish() both pointers are empty and just the base cleanup is left.
    if (incoming_) {
        incoming_->cleanup();
    }
    if (outgoing_ && cleanupOutgoing_) {
        outgoing_->cleanup();
    }
    Scene::cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The incoming scene is drawn last, so it covers the outgoing one.
    if (outgoing_) {
        outgoing_->visit(renderer, parentToWorld);
    }
    if (incoming_) {
        incoming_->visit(renderer, parentToWorld);
    }
}

RefPtr<TransitionMoveInR> TransitionMoveInR::create(float seconds, Scene* incoming) {
    RefPtr<TransitionMoveInR> transition(new TransitionMoveInR());
    return transition->initWithDuration(seconds, incoming) ? transition : nullptr;
}

void TransitionMoveInR::startAnimation() {
    const Size win = Director::getInstance()->getWinSize();
    incoming_->setPosition(win.width, 0);
    schedule(
        "move-in",
        [this, win](float dt) {
            elapsed_ += dt;
            // At width 480 and duration 0.5, an elapsed 0.125 gives progress 0.25 and x = 360. The
            // cap keeps a late frame from pushing the scene past 0, and a duration of 0 ends at
            // the first step.
            const float progress = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
            incoming_->setPosition(win.width * (1 - progress), 0);
            if (progress >= 1) {
                finish();
            }
        },
        0);
}

} // namespace engine
