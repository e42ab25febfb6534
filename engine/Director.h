#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TouchDispatcher;
class View;

// Runs one scene at a time on a stack, and the frame: scene switch, scheduler, actions, drawing.
// Created on first use and kept for the life of the process.
class Director {
public:
    static Director* getInstance();

    [[nodiscard]] Scheduler& getScheduler() { return *scheduler_; }
    [[nodiscard]] ActionManager& getActionManager() { return *actionManager_; }
    [[nodiscard]] TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    [[nodiscard]] KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }
    [[nodiscard]] TextureCache& getTextureCache() { return *textureCache_; }
    [[nodiscard]] View& getView() { return *view_; }
    // The renderer the frame draws with; null when nothing draws (unit tests without a screen).
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Window size in points: the view's design resolution.
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Point getVisibleOrigin() const;

    void setDisplayStats(bool on) { displayStats_ = on; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
    // Orthographic 2D is the only projection there is; kept for the start-up sequence.
    void setProjection2D() {}

    // Scene stack. Switches requested during a frame take effect at the start of the next one. The screen
    // goes on showing the last scene for up to getShowFrames() frames (which draw nothing) while the
    // pictures the new one draws decode and reach the GPU, so that the new scene is shown whole and no frame
    // stalls for it.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Takes every scene above the bottom one off the stack; the next switch shows the bottom one.
    void popToRootScene();
    [[nodiscard]] Scene* getRunningScene() const { return runningScene_.get(); }
    [[nodiscard]] size_t getSceneCount() const { return stack_.size(); }
    // The most frames a switch keeps showing the last scene.
    [[nodiscard]] int getShowFrames() const;
    // True from a switch's request until the frame that shows the new scene.
    [[nodiscard]] bool hasPendingScene() const { return nextScene_ != nullptr || heldFrames_ > 0; }
    // True while a transition scene is switching scenes.
    [[nodiscard]] bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // Ends the application: the scenes are left and released, and the main loop stops.
    void end();
    [[nodiscard]] bool isEnded() const { return ended_; }
    // While stopped, frames neither update nor draw.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    // One frame of dt seconds: apply a pending switch, run timers then actions, then draw when a renderer is
    // set.
    void drawScene(float dt);
    // The screen lost what it showed (its size changed): draws the running scene again now, without running
    // time; a scene still waiting to be shown is made ready first, however long that takes.
    void redraw();
    [[nodiscard]] unsigned getTotalFrames() const { return totalFrames_; }
    // Whether the last frame drew: one that did not leaves what the screen shows as it was, and is not
    // presented.
    [[nodiscard]] bool drewFrame() const { return drewFrame_; }
    // Seconds of frames run so far (virtual time in headless runs).
    [[nodiscard]] double getElapsedTime() const { return elapsed_; }

    // Leaves and drops every scene and purges caches (tests use it to start from nothing).
    void reset();
    // Called once per frame after a pending scene switch and before the scheduler: feeds input.
    void setInputPump(std::function<void()> pump) { inputPump_ = std::move(pump); }
    // A transition that has finished puts its incoming scene in its own place, without running hooks again.
    void finishTransition(Scene* transition, Scene* incoming);

private:
    Director();
    void setNextScene();
    // Makes ready what the running scene draws, within this frame's share; whether to draw it now.
    bool readyToShow(std::chrono::steady_clock::time_point frameStart);
    void drawRunningScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<View> view_;
    Renderer* renderer_ = nullptr;
    std::function<void()> inputPump_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> nextScene_;
    // Held: a replaced or popped scene stays alive until it has left.
    RefPtr<Scene> runningScene_;
    bool sendCleanupToScene_ = false;
    // Frames the running scene has waited to be shown since it came in; 0 once shown.
    int heldFrames_ = 0;
    bool drewFrame_ = false;
    // The count of pictures asked for from files when a frame was last drawn; none before the first.
    std::optional<unsigned> filesAskedAtDraw_;
    bool displayStats_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool paused_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned totalFrames_ = 0;
    double elapsed_ = 0;
};

} // namespace engine
