#include "garden/SnailLayer.h"

#include "utils/QVVisibleRect.h"

#include "Director.h"
#include "base/Log.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Point;
using engine::Rect;

namespace {
constexpr const char* kSnailPicture = "planting/snail.png";
// The background's point under the bottle's middle: the top of the bench before the fence, above the middle
// bed and the tallest plant before the bloom, so that on every screen shape it stands on the bench and hides
// no bed, plant or snail.
constexpr Point kBottleFoot{512, 413.5f};
constexpr float kWallInset = 30;
constexpr float kBoxHeightOverBottle = 100;

// Box2D works in metres and the layer in points, at 32 points to the metre: {480, 320} becomes
// {15, 10}.
b2Vec2 metres(Point p) {
    return {p.x / SnailLayer::kPointsPerMetre, p.y / SnailLayer::kPointsPerMetre};
}
} // namespace

// The physics world and the snails it moves, each sprite bound to its body.
struct SnailLayer::World {
    // Gravity pulls down at 10 metres per second squared. The world owns the bodies, so the
    // pointers in snails are valid only while physics lives.
    b2World physics{b2Vec2(0, -10)};
    std::vector<std::pair<engine::RefPtr<engine::Sprite>, b2Body*>> snails;
};

engine::RefPtr<SnailLayer> SnailLayer::create() {
    return engine::makeInitialised<SnailLayer>();
}

SnailLayer::~SnailLayer() = default;

bool SnailLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // The order matters: initTheWorld measures the bottle that addBottle makes, and update needs
    // the world.
    addBottle();
    initTheWorld();
    scheduleUpdate();
    engine::Director::getInstance()->getTextureCache().addImage(kSnailPicture);
    return true;
}

void SnailLayer::addBottle() {
    engine::RefPtr<engine::Sprite> bottle = engine::Sprite::create("planting/bottle.png");
    if (!bottle) {
        bottle = engine::Sprite::create();
    }
    bottle->setAnchorPoint({0, 0});
    // In this layer's space: the layer stands at the visible area's origin.
    const Point foot = namespaceQV::QVVisibleRect::getPositionOnBackground(kBottleFoot);
    bottle->setPosition(foot - namespaceQV::QVVisibleRect::getOriginalPoint() -
                        Point(bottle->getContentSize().width / 2, 0));
    bottle_ = bottle.get();
    addChild(bottle);
}

// Starts at {450, 150} and is 60 points narrower than the picture; its top stands 30 + 100 = 130
// points above the picture's top.
Rect SnailLayer::getBottleBox() const {
    const engine::Size size = bottle_->getContentSize();
    return {bottle_->getPosition() + Point(kWallInset, kWallInset),
            engine::Size(size.width - 2 * kWallInset, size.height + kBoxHeightOverBottle)};
}

void SnailLayer::initTheWorld() {
    world_ = std::make_unique<World>();
    world_->physics.SetAllowSleeping(true);
    world_->physics.SetContinuousPhysics(true);
    b2BodyDef groundDef;
    groundDef.position.Set(0, 0);
    b2Body* ground = world_->physics.CreateBody(&groundDef);
    const Rect box = getBottleBox();
    const Point corners[4] = {box.origin, box.origin + Point(box.size.width, 0),
                              box.origin + Point(box.size.width, box.size.height),
                              box.origin + Point(0, box.size.height)};
    // Bottom, top, left and right.
    const int edges[4][2] = {{0, 1}, {3, 2}, {0, 3}, {1, 2}};
    for (const auto& edge : edges) {
        b2EdgeShape wall;
        wall.SetTwoSided(metres(corners[edge[0]]), metres(corners[edge[1]]));
        b2FixtureDef fixture;
        fixture.shape = &wall;
        fixture.density = 0;
        ground->CreateFixture(&fixture);
    }
}

void SnailLayer::update(float dt) {
    // A frame of no time moves nothing; a stall is caught up in short steps so nothing tunnels or explodes.
    if (!(dt > 0)) {
        return;
    }
    // A dt of 0.05 s gives ceil(1.5) = 2 steps of 0.025 s. A stall of 1 s is capped at 8 steps of
    // 1/30 s, so about 0.27 s is simulated and the rest is dropped.
    const int steps = std::min(kMostStepsPerFrame, static_cast<int>(std::ceil(dt / kLongestStep)));
    const float step = std::min(dt, kLongestStep * static_cast<float>(steps)) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        world_->physics.Step(step, kVelocityIterations, kPositionIterations);
    }
    for (auto& [sprite, body] : world_->snails) {
        const b2Vec2 p = body->GetPosition();
        sprite->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        // Box2D turns counter-clockwise in radians; a node turns clockwise in degrees.
        sprite->setRotation(-body->GetAngle() * 180 / std::numbers::pi_v<float>);
    }
}

// Only the corner goes through the layer's transform; the 120 x 200 size is fixed in world points.
Rect SnailLayer::getConfilctRect() const {
    const Point p = convertToWorldSpace(bottle_->getPosition() + Point(51.5f, 228));
    return {p.x - 10, p.y - 20, 120, 200};
}

// The point should lie inside getBottleBox: the walls block from both sides, so a snail that
// starts outside is kept out.
void SnailLayer::addSnail(Point pointInLayer, bool flipped) {
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(kSnailPicture);
    engine::log(
        "Add snail %s",
        ("{x:" + std::to_string(pointInLayer.x) + ",y:" + std::to_string(pointInLayer.y) + "}").c_str());
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = metres(pointInLayer);
    bodyDef.angle = 0;
    bodyDef.allowSleep = true;
    bodyDef.awake = true;
    bodyDef.fixedRotation = false;
    bodyDef.gravityScale = 1;
    b2Body* body = world_->physics.CreateBody(&bodyDef);
    b2PolygonShape square;
    // SetAsBox takes half sides: 32 / 2 / 32 = 0.5, which makes a square of 1 x 1 metre.
    square.SetAsBox(kSnailSide / 2 / kPointsPerMetre, kSnailSide / 2 / kPointsPerMetre);
    b2FixtureDef fixture;
    fixture.shape = &square;
    fixture.density = 1;
    fixture.friction = 0.3f;
    fixture.restitution = 0;
    body->CreateFixture(&fixture);

    engine::RefPtr<engine::Sprite> snail =
        texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
    snail->setFlipX(flipped);
    snail->setPosition(pointInLayer);
    addChild(snail);
    world_->snails.emplace_back(snail, body);
}

std::vector<engine::Sprite*> SnailLayer::getSnails() const {
    std::vector<engine::Sprite*> snails;
    for (const auto& [sprite, body] : world_->snails) {
        snails.push_back(sprite.get());
    }
    return snails;
}
