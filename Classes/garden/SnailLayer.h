#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Layer.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

// The snail bottle: the snails dropped into it fall and tumble in a small physics world whose walls are the
// bottle's box; each snail's picture takes its place and turn from its body every frame.
class SnailLayer : public engine::Layer {
public:
    static constexpr float kPointsPerMetre = 32;
    static constexpr float kSnailSide = 32;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 1;
    // The longest step the world takes at once: a stall is caught up in steps no longer than this.
    static constexpr float kLongestStep = 1.0f / 30;
    static constexpr int kMostStepsPerFrame = 8;

    static engine::RefPtr<SnailLayer> create();
    bool init() override;
    ~SnailLayer() override;
    [[nodiscard]] const char* typeName() const override { return "SnailLayer"; }

    // The drop rectangle in world space.
    [[nodiscard]] engine::Rect getConfilctRect() const;
    // One falling snail at the point of this layer.
    void addSnail(engine::Point pointInLayer, bool flipped);
    // The box the snails stay in, in this layer's space.
    [[nodiscard]] engine::Rect getBottleBox() const;
    [[nodiscard]] engine::Sprite* getBottle() const { return bottle_; }
    [[nodiscard]] std::vector<engine::Sprite*> getSnails() const;

    void update(float dt) override;

private:
    struct World;

    void addBottle();
    void initTheWorld();

    engine::Sprite* bottle_ = nullptr;
    std::unique_ptr<World> world_;
};
