#include "Director.h"

#include "Scheduler.h"
#include "actions/ActionManager.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "platform/MemoryUse.h"
#include "platform/Renderer.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "scene/TransitionScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {
// Long enough for the loader threads to decode a scene's pictures and for the frames between to bring them
// to the GPU, short enough that a tap still answers at once.
constexpr double kShowSeconds = 0.15;
// How far into a frame that waits to show a scene the work for it is expected to end, leaving the rest of
// the frame's time to a busy machine.
constexpr auto kPrepareBudget = std::chrono::milliseconds(10);
// A scene made ready this early in its frame is drawn in it too.
constexpr auto kDrawAfterPreparing = std::chrono::milliseconds(3);
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()), view_(std::make_unique<View>()) {
    manageLargeBlocks();
}

Size Director::getWinSize() const {
    return view_->getDesignResolutionSize();
}
Size Director::getVisibleSize() const {
    return view_->getVisibleSize();
}
Point Director::getVisibleOrigin() const {
    return view_->getVisibleOrigin();
}

void Director::runWithScene(Scene* scene) {
    assert(scene && stack_.empty() && "runWithScene starts the first scene");
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    stack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) {
        return;
    }
    stack_.pop_back();
    // Popping the last scene leaves nothing to show, so it ends the application.
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
}

void Director::popToRootScene() {
    // Each pop overwrites nextScene_, so only the last one counts. With A, B and C stacked and C
    // running, it becomes B and then A, and the next frame goes from C to A without entering B.
    while (stack_.size() > 1) {
        popScene();
    }
}

void Director::setNextScene() {
    // Hold the leaving scene until it has run its exit hooks, even if the stack no longer holds it.
    RefPtr<Scene> leaving = runningScene_;
    RefPtr<Scene> entering = std::move(nextScene_);
    // A transition runs the leaving scene's exit itself, once it has slid over it.
    auto* transition = dynamic_cast<TransitionScene*>(entering.get());
    if (transition) {
        transition->setOutgoing(leaving, sendCleanupToScene_);
    } else if (leaving) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        if (sendCleanupToScene_) {
            leaving->cleanup();
        }
        runningScene_ = nullptr;
        leaving.reset();
        // Only the pictures of a scene that has gone, since the entering one holds its own already.
        textureCache_->removeUnusedTextures();
    }
    runningScene_ = entering;
    if (entering) {
        entering->onEnter();
        entering->onEnterTransitionDidFinish();
    }
}

int Director::getShowFrames() const {
    return std::max(1, static_cast<int>(std::lround(kShowSeconds / animationInterval_)));
}

bool Director::readyToShow(std::chrono::steady_clock::time_point frameStart) {
    const bool last = heldFrames_ >= getShowFrames();
    renderer_->setViewTransform(view_->pointsToPixels());
    renderer_->beginPreparing(last ? std::nullopt : std::optional(frameStart + kPrepareBudget));
    runningScene_->visit(*renderer_, AffineTransform::identity());
    const bool ready = renderer_->endPreparing();
    if (last || (ready && std::chrono::steady_clock::now() - frameStart <= kDrawAfterPreparing)) {
        heldFrames_ = 0;
        return true;
    }
    // Made ready late in this frame: drawn at the next one.
    ++heldFrames_;
    return false;
}

void Director::finishTransition(Scene* transition, Scene* incoming) {
    for (auto& scene : stack_) {
        if (scene.get() == transition) {
            scene = incoming;
        }
    }
    if (runningScene_.get() == transition) {
        runningScene_ = incoming;
    }
    // The covered scene has gone: its pictures that the new one does not show would only wait in memory.
    textureCache_->removeUnusedTextures();
}

void Director::end() {
    ended_ = true;
    heldFrames_ = 0;
    nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> leaving = runningScene_;
        runningScene_ = nullptr;
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
    }
    stack_.clear();
}

void Director::reset() {
    end();
    touchDispatcher_->removeAllDelegates();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    textureCache_->removeAllTextures();
    textureCache_->setPictureContentScale(1);
    textureCache_->setScreenPixelsPerPoint(0);
    ended_ = false;
    animating_ = true;
    paused_ = false;
    totalFrames_ = 0;
    elapsed_ = 0;
    heldFrames_ = 0;
    drewFrame_ = false;
    filesAskedAtDraw_.reset();
}

void Director::drawScene(float dt) {
    if (ended_) {
        return;
    }
    const auto frameStart = std::chrono::steady_clock::now();
    drewFrame_ = false;
    if (animating_ && nextScene_) {
        // A scene that comes in over another waits to be shown until it is ready.
        if (runningScene_ && renderer_ && heldFrames_ == 0) {
            heldFrames_ = 1;
        }
        setNextScene();
    }
    // Input is read even while stopped, so that the return to the foreground is heard.
    if (inputPump_) {
        inputPump_();
    }
    if (!animating_ || ended_) {
        return;
    }
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    ++totalFrames_;
    elapsed_ += dt;
    // Pictures first asked for since the last frame drawn are made ready as a new scene's are, so that the
    // frame does not stall on their decoding and upload.
    if (renderer_ && runningScene_ && heldFrames_ == 0 && filesAskedAtDraw_ &&
        *filesAskedAtDraw_ != Texture::getFilesAsked()) {
        heldFrames_ = 1;
    }
    if (renderer_ && runningScene_ && (heldFrames_ == 0 || readyToShow(frameStart))) {
        drawRunningScene();
    }
    dropUnusedScratchBlocks();
}

void Director::redraw() {
    if (ended_ || !renderer_ || !runningScene_) {
        return;
    }
    if (heldFrames_ > 0) {
        // The last scene is no longer there to show instead.
        heldFrames_ = getShowFrames();
        readyToShow(std::chrono::steady_clock::now());
    }
    drawRunningScene();
}

void Director::drawRunningScene() {
    renderer_->setViewTransform(view_->pointsToPixels());
    renderer_->clear({0, 0, 0, 255});
    runningScene_->visit(*renderer_, AffineTransform::identity());
    drewFrame_ = true;
    filesAskedAtDraw_ = Texture::getFilesAsked();
}

} // namespace engine
