/*
 * Runs the window cleaning in two stages, first the spray bottle and then the rag. Set-up lays the
 * frame and an erasable dust surface and schedules the bottle. Drag reports add up in sprayMoves,
 * and once there are enough a release sends the bottle off and brings in the rag. The rag rubs out
 * the grime, and a release with enough of it gone sets windowClean. The next button passes that
 * result to the owner room.
 */
#include "rooms/WindowLayer.h"

#include "SoundPlayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"
#include "rooms/NextButtonGoal.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <cmath>

using engine::CallFunc;
using engine::MoveBy;
using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Sequence;
using namespaceQV::QVVisibleRect;

namespace {

// The frame and the dust both lie at z order 1, so the tools pass over them, and the particles
// show over the tools.
constexpr int kToolZ = 10;
constexpr int kSparkleZ = 11;
constexpr float kArrivalSeconds = 0.3f;
constexpr float kLeavingSeconds = 0.5f;
// The frame picture's glass sits this many of its points above the picture's middle.
constexpr float kGlassAboveMiddle = 7.56f;

SoundPlayer* sound() {
    return SoundPlayer::getInstance();
}

// A particle file that cannot be loaded adds nothing. The tag lets a caller find the effect again,
// and an effect that finishes by itself leaves the parent without help.
void addParticles(engine::Node* parent, const char* file, Point at, int tag) {
    if (RefPtr<engine::ParticleSystem> particles = engine::ParticleSystem::create(file)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(at);
        parent->addChild(particles, kSparkleZ, tag);
    }
}

} // namespace

RefPtr<engine::Scene> WindowLayer::scene(CleanRoomLayer* owner) {
    return NodeHelper::sceneWith(createWithObj(owner));
}

RefPtr<WindowLayer> WindowLayer::createWithObj(CleanRoomLayer* owner) {
    return engine::makeInitialisedWith(&WindowLayer::initWithobj, owner);
}

// Defined here, where Scribble is a complete type, because destroying the unique_ptr that holds
// the painter needs its full definition.
WindowLayer::~WindowLayer() = default;

bool WindowLayer::initWithobj(CleanRoomLayer* owner) {
    if (!initWithBgFileName("bg/bg_cleaning_window.jpg", true)) {
        return false;
    }
    setOwner(owner);
    RefPtr<engine::Sprite> frame = engine::Sprite::create("bg/bg_cleaning_window.png");
    frame->setPosition(QVVisibleRect::getCenterOfScene());
    frame->setScale(QVVisibleRect::getCoverScale());
    addChild(frame, 1);
    addDust();
    scheduleOnce(
        "addAmazintool", [this](float) { addAmazintool(); }, kToolArrivalDelay);
    showNextBtn();
    return true;
}

// The brush is set to erase, so painting on the surface takes dust away. The layer owns the
// painter, and the surface is handed just a raw pointer to it.
void WindowLayer::addDust() {
    painter = std::make_unique<Scribble>(engine::Sprite::create("burshes/solid_brush.png"));
    painter->setBrushShader();
    painter->setTargetSolid(true);
    painter->setTargetAlphaTestValue(0);
    painter->setBrushType(kScribbleBrushErase);
    RefPtr<DaubSprite> surface =
        DaubSprite::create(painter.get(), engine::Sprite::create("cleaning/window/dust.png"));
    // Without a surface grime is not set here, which is why itemDidMoved, wiped and playGoals test
    // it before use.
    if (!surface) {
        return;
    }
    surface->show();
    // Laid over the glass with the frame, at its scale: the count is of the surface's own pixels.
    const float scale = QVVisibleRect::getCoverScale();
    // The offset to the glass is in the picture's own points and has to grow with the scale: at
    // 1.5 the surface sits 11.34 above the centre.
    surface->setScale(scale);
    surface->setPosition(QVVisibleRect::getCenterOfScene() + Point(0, kGlassAboveMiddle * scale));
    addChild(surface, 1);
    grime = surface;
}

// The tool starts 500 left of the visible origin and slides 600 to the right, so it comes to rest
// 100 inside the left edge at middle height. Its tag decides how the touch handlers treat it.
// Returns null when the picture cannot be made.
MovableItem* WindowLayer::bringInTool(const char* file, int tag) {
    RefPtr<MovableItem> tool = MovableItem::create(file);
    if (!tool) {
        return nullptr;
    }
    tool->setTag(tag);
    tool->setTouchable(true);
    tool->setTouchEndHandleType(MovableItem::kReportWhereItStays);
    tool->setMovableItemDelegate(this);
    tool->setPosition(QVVisibleRect::getOriginalPoint().x - 500, QVVisibleRect::getCenterOfScene().y);
    addChild(tool, kToolZ);
    tool->runAction(MoveBy::create(kArrivalSeconds, {600, 0}));
    return tool;
}

void WindowLayer::addAmazintool() {
    bringInTool("ui/icon_cleaning/atomizing.png", kSprayBottleTag);
}

void WindowLayer::addMopTool() {
    bringInTool("ui/icon_cleaning/rag.png", kRagTag);
}

// The nozzle lies right of and above the bottle's position, by shares of its unscaled size: a
// picture of 200 by 300 puts it 20 to the right and 120 up.
Point WindowLayer::nozzleOf(const MovableItem* bottle) {
    const engine::Size size = bottle->getContentSize();
    return bottle->getPosition() + Point(size.width * 0.1f, size.height * 0.4f);
}

void WindowLayer::itemTouchDidBegan(ItemBase* item, engine::Touch*) {
    if (item->getTag() == kRagTag) {
        sound()->playRagToolEffect();
        return;
    }
    if (item->getTag() != kSprayBottleTag) {
        return;
    }
    // The cast relies on the tag, which bringInTool gives to a MovableItem.
    auto* bottle = static_cast<MovableItem*>(item);
    sound()->playWaterCanEffect();
    bottle->setStartPos(bottle->getPosition());
    // A second finger on the bottle must not leave a spray behind that nothing removes.
    removeChildByTag(kSprayTag);
    addParticles(this, "particles/ragparticles.plist", nozzleOf(bottle), kSprayTag);
}

// The tool's whole rectangle has to stay inside the movable area, otherwise the step is dropped.
// The work of the tool does not depend on that: a bottle held against the edge still counts its
// drag reports, and the rag still paints.
void WindowLayer::itemDidMoved(MovableItem* item, Point delta) {
    Rect moved = item->boundingBox();
    moved.origin = moved.origin + delta;
    engine::log("the item rect is {original.x:%f,original.y:%f, size.width:%f,size.height:%f}",
                moved.origin.x, moved.origin.y, moved.size.width, moved.size.height);
    if (QVVisibleRect::JudgeContain(QVVisibleRect::getMovableRect(), moved)) {
        item->setPosition(item->getPosition() + delta);
    }
    if (item->getTag() == kSprayBottleTag) {
        if (engine::Node* sprayParticles = getChildByTag(kSprayTag)) {
            sprayParticles->setPosition(nozzleOf(item));
        }
        sprayMoves += 1;
    } else if (item->getTag() == kRagTag && grime) {
        // After an accepted step, the position minus the delta is where the rag was before, so the
        // strokes join up: a rag moved by 10 to x 310 wipes between 310 and 300.
        grime->paint(item->getPosition(), item->getPosition() - delta);
    }
}

// Runs when a tool is let go, and both progress checks are made here, so neither stage ends in the
// middle of a drag. The sounds are stopped first, so that the one wiped plays is not cut off.
void WindowLayer::ItemDidBackToStartLocation(MovableItem* item) {
    sound()->stopAlleffect();
    if (item->getTag() == kRagTag) {
        wiped(item);
    } else if (item->getTag() == kSprayBottleTag) {
        sprayed(item);
    }
}

// Touch goes off at once so that a leaving tool cannot be dragged again. The callback runs after
// the slide and just before the tool is removed, so the rag sets off when the bottle has finished
// its way out.
void WindowLayer::sendAway(MovableItem* tool, std::function<void()> then) {
    tool->setTouchable(false);
    tool->runAction(
        Sequence::create(MoveBy::create(kLeavingSeconds, {-QVVisibleRect::getGlvisibleSize().width, 0}),
                         CallFunc::create(std::move(then)), engine::RemoveSelf::create()));
}

void WindowLayer::wiped(MovableItem* rag) {
    // Reaching exactly kCleanShare is enough. The null test also ends the call when the grime has
    // already been cleared.
    if (!grime || static_cast<double>(grime->easePercent()) < kCleanShare) {
        return;
    }
    grime->removeFromParent(true);
    // Cleared together with the removal, so that a later rag move or goal query does not use the
    // removed surface.
    grime = nullptr;
    windowClean = true;
    sound()->playWaxEffect();
    addParticles(this, "particles/windowstar.plist", QVVisibleRect::getCenterOfScene(),
                 engine::Node::kInvalidTag);
    sendAway(rag, [] {});
}

// The spray goes at each release, whether or not the bottle is done. sprayMoves is kept between
// drags, so several short ones add up, and it must exceed kSprayMovesNeeded: an equal count leaves
// the bottle in play.
void WindowLayer::sprayed(MovableItem* bottle) {
    removeChildByTag(kSprayTag);
    if (sprayMoves <= kSprayMovesNeeded) {
        return;
    }
    sendAway(bottle, [this] { addMopTool(); });
}

void WindowLayer::onNextBtnClicked() {
    // Leaving early is allowed and then writes nothing to the room. The state is set before the
    // pop, while this layer is still in place.
    if (windowClean && getOwner()) {
        getOwner()->setWindowStatues(CleanRoomLayer::kWindowCleaned);
    }
    popToRoom();
}

std::vector<engine::PlayGoal> WindowLayer::playGoals() const {
    if (windowClean) {
        return nextButtonGoal(*this);
    }
    std::vector<engine::PlayGoal> goals;
    auto* bottle = dynamic_cast<MovableItem*>(getChildByTag(kSprayBottleTag));
    // A tool with a running action is still sliding in or out, so no goal is offered for it until
    // it rests.
    if (bottle && bottle->getTouchable() && bottle->numberOfRunningActions() == 0) {
        // Rubbing the bottle over the glass counts a drag report a frame.
        const Point at = convertToWorldSpace(bottle->getPosition());
        goals.push_back(engine::PlayGoal::scribble({at, {300, 150}}, 2));
    }
    auto* rag = dynamic_cast<MovableItem*>(getChildByTag(kRagTag));
    if (rag && rag->getTouchable() && rag->numberOfRunningActions() == 0 && grime) {
        // From the rag across the grime to its far side, over its top or its bottom edge.
        const Point at = convertToWorldSpace(rag->getPosition());
        const engine::Size size = grime->getTarget()->getContentSize() * grime->getScale();
        const Point centre = convertToWorldSpace(grime->getPosition());
        // Picks the grime's edge on the side away from the rag. With the centre at 500, a width of
        // 400 and the rag at 100, the far edge is 700 and the stroke runs 600 to the right.
        const float farX = centre.x + (at.x < centre.x ? 0.5f : -0.5f) * size.width;
        for (float side : {-0.5f, 0.5f}) {
            const float height = centre.y + side * size.height - at.y;
            // An edge almost level with the rag would give a nearly flat stroke and is left out.
            // For grime 400 high around 300, a rag at 450 is 50 from the top edge, under the limit
            // of 100, but 350 from the bottom one, which is kept. The edges lie a full height
            // apart, so at least one passes.
            if (std::abs(height) > size.height * 0.25f) {
                goals.push_back(engine::PlayGoal::scribble({at, {farX - at.x, height}}, 2.5f));
            }
        }
    }
    if (goals.empty()) {
        // A tool on its way in or out.
        goals.push_back(engine::PlayGoal::wait(0.25f));
    }
    return goals;
}
