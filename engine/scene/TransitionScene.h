#pragma once

#include "scene/Scene.h"

namespace engine {

// Shows the outgoing scene and brings in the incoming one over a duration, then hands the incoming scene
// to the director. Touches are off while it runs.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float seconds, Scene* incoming);
    // Told by the director before entering: the scene it covers, and whether that scene is dropped after.
    void setOutgoing(Scene* outgoing, bool cleanup);
    // The scene it brings in; null once it has handed it over.
    [[nodiscard]] Scene* getIncoming() const { return incoming_.get(); }
    [[nodiscard]] const char* typeName() const override { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // Starts the movement of the scenes; must call finish() when done.
    virtual void startAnimation() = 0;
    void finish();

    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    float duration_ = 0;

private:
    bool cleanupOutgoing_ = false;
    bool finished_ = false;
};

// The incoming scene moves in from the right edge over the outgoing one.
class TransitionMoveInR : public TransitionScene {
public:
    static RefPtr<TransitionMoveInR> create(float seconds, Scene* incoming);
    [[nodiscard]] const char* typeName() const override { return "TransitionMoveInR"; }

protected:
    void startAnimation() override;

private:
    float elapsed_ = 0;
};

} // namespace engine
