#include "frame/TipLayer.h"
#include "frame/WellDoneLayer.h"
#include "garden/Field.h"
#include "garden/LittleSun.h"
#include "garden/PlantingLayer.h"
#include "garden/SnailLayer.h"
#include "garden/SunSprite.h"
#include "items/MovableItem.h"
#include "utils/MyItemSprite.h"
#include "utils/QVVisibleRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::PlayGoal;
using engine::Point;
using engine::Rect;
using namespaceQV::QVVisibleRect;

namespace {

using Goals = std::vector<PlayGoal>;

// Rake rows over the mud, this far above and below the beds' middles.
constexpr float kRakeRows[] = {-45, -15, 15, 45};
constexpr float kRakeReach = 150;
// Long enough a pour for a whole growth: 150 ticks of 0.05 s, and 50 for the bloom.
constexpr float kFirstPourSeconds = 8;
constexpr float kLastPourSeconds = 3;

Goals waiting(float seconds = 0.5f) {
    return {PlayGoal::wait(seconds)};
}

// The tool of the tag when a finger may take it now: touchable and at rest.
MovableItem* restingTool(const engine::Node& scene, int tag) {
    auto* tool = dynamic_cast<MovableItem*>(scene.getChildByTag(tag));
    return tool && tool->getTouchable() && tool->numberOfRunningActions() == 0 ? tool : nullptr;
}

// The seed bags of the hint, however deep in it.
void collectBags(const engine::Node& node, std::vector<const MyItemSprite*>& into) {
    for (const auto& child : node.getChildren()) {
        if (const auto* bag = dynamic_cast<const MyItemSprite*>(child.get())) {
            into.push_back(bag);
        }
        collectBags(*child, into);
    }
}

Point worldMiddle(const engine::Node& node) {
    const Rect box = node.worldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

// Drags of the tool's working point onto each bed that still wants it.
Goals toEachBed(const MovableItem& tool, const std::array<Field*, PlantingLayer::kBeds>& beds,
                bool (*wanted)(const Field&)) {
    Goals goals;
    for (const Field* bed : beds) {
        if (wanted(*bed)) {
            goals.push_back(PlayGoal::dragOf(tool, bed->getPosition(), 0.5f));
        }
    }
    return goals;
}

// Where a child lets go of the snail after `dropped` others: each at its own place over the drop rectangle,
// spread evenly (the plane's golden-ratio sequence), the snail's box clear of the bottle's sides and the
// snail whole on the screen.
Point letGoPoint(const Rect& drop, size_t dropped, engine::Size snail) {
    constexpr double kAcross = 0.7548776662;
    constexpr double kUp = 0.5698402910;
    constexpr float kInset = SnailLayer::kSnailSide / 2;
    const auto n = static_cast<double>(dropped);
    const auto across = static_cast<float>(std::fmod(0.5 + n * kAcross, 1.0));
    const auto up = static_cast<float>(std::fmod(0.5 + n * kUp, 1.0));
    const Rect screen = QVVisibleRect::getMovableRect();
    const float top = std::min(drop.getMaxY(), screen.getMaxY() - snail.height / 2 - 1) - kInset;
    const float bottom = drop.getMinY() + kInset;
    return {drop.getMinX() + kInset + across * (drop.size.width - 2 * kInset),
            bottom + up * std::max(top - bottom, 0.0f)};
}

} // namespace

// Goals for the monkey: the gesture the current step asks for, and the overlay's next arrow at the end.
std::vector<PlayGoal> PlantingLayer::playGoals() const {
    for (const auto& child : getChildren()) {
        if (dynamic_cast<const WellDoneLayer*>(child.get())) {
            engine::Node* next = getShownButton(kNextTag);
            return next ? Goals{PlayGoal::tapOn(*next)} : Goals{};
        }
        if (dynamic_cast<const TipLayer*>(child.get()) && child->getTag() != kSeedHintTag) {
            return waiting(1);
        }
    }
    switch (step) {
    case kRaking:
        return rakeGoals();
    case kDigging:
        if (const MovableItem* shovel = restingTool(*this, kDiggingShovelTag)) {
            return toEachBed(*shovel, beds, [](const Field& f) { return f.getHoleCount() != 0; });
        }
        return waiting();
    case kSowing:
        return sowGoals();
    case kCovering:
        if (const MovableItem* shovel = restingTool(*this, kPlantingShovelTag)) {
            return toEachBed(*shovel, beds, [](const Field& f) { return !f.seedPlanted; });
        }
        return waiting();
    case kWatering:
    case kBlooming:
        return pourGoals();
    case kInsects:
        return swatGoals();
    case kWeather:
        return sunGoals();
    case kSnails:
        return snailGoals();
    default:
        return waiting();
    }
}

std::vector<PlayGoal> PlantingLayer::rakeGoals() const {
    const MovableItem* rake = restingTool(*this, kRakeTag);
    if (!rake) {
        return waiting();
    }
    // The rake's point stays a little inside the screen, or its moves are refused and it lags the finger.
    const Rect screen = QVVisibleRect::getMovableRect();
    const float left = std::max(beds.front()->getPosition().x - kRakeReach, screen.getMinX() + 5);
    const float right = std::min(beds.back()->getPosition().x + kRakeReach, screen.getMaxX() - 5);
    const Point grip = worldMiddle(*rake) - rake->getPosition();
    Goals goals;
    for (float dy : kRakeRows) {
        const float y = beds.front()->getPosition().y + dy;
        goals.push_back(PlayGoal::dragOf(*rake, {right, y}, 2.0f).passing(Point(left, y) + grip));
    }
    return goals;
}

std::vector<PlayGoal> PlantingLayer::sowGoals() const {
    if (const engine::Node* hint = getChildByTag(kSeedHintTag)) {
        std::vector<const MyItemSprite*> bags;
        collectBags(*hint, bags);
        Goals goals;
        for (const MyItemSprite* bag : bags) {
            goals.push_back(PlayGoal::tapOn(*bag));
        }
        return goals.empty() ? waiting() : goals;
    }
    if (const MovableItem* bag = restingTool(*this, kSeedBagTag)) {
        return toEachBed(*bag, beds, [](const Field& f) { return !f.getisAddSeed(); });
    }
    return waiting();
}

std::vector<PlayGoal> PlantingLayer::pourGoals() const {
    const MovableItem* can = restingTool(*this, kKettleTag);
    if (!can) {
        return waiting();
    }
    // The spout as it is while the kettle pours: tipped by the touch that starts the water.
    const Point anchor = can->getAnchorPointInPoints();
    // A turn clockwise on screen is a negative angle.
    const float tipped = -kPourTilt * std::numbers::pi_v<float> / 180;
    const Point spout = (engine::AffineTransform::rotation(tipped) *
                         engine::AffineTransform::scaling(can->getScaleX(), can->getScaleY()) *
                         engine::AffineTransform::translation(-anchor.x, -anchor.y))
                            .apply(kSpout);
    const bool last = step == kBlooming;
    Goals goals;
    for (size_t k = 0; k < beds.size(); ++k) {
        const Field* bed = beds[k];
        if (last ? bed->lastGrowthDone : bed->firstGrowthDone) {
            continue;
        }
        // The first bed's water lies partly under the second's, which the spout finds first.
        const Point aim = bed->getPosition() + Point(k == 0 ? -60.0f : 0.0f, 0);
        goals.push_back(
            PlayGoal::dragOf(*can, aim - spout, 0.5f, last ? kLastPourSeconds : kFirstPourSeconds));
    }
    return goals;
}

std::vector<PlayGoal> PlantingLayer::swatGoals() const {
    if (!isTouchEnabled()) {
        return waiting(0.2f);
    }
    Goals goals;
    for (const Field* bed : beds) {
        for (int tag : {Field::kFirstInsectTag, Field::kSecondInsectTag}) {
            const engine::Node* insect = bed->getChildByTag(tag);
            if (insect) {
                goals.push_back(PlayGoal::tap(bed->convertToWorldSpace(insect->getPosition())));
            }
        }
    }
    return goals.empty() ? waiting(0.2f) : goals;
}

std::vector<PlayGoal> PlantingLayer::sunGoals() const {
    const SunSprite* sun = getSun();
    if (!sun || sun->isFinished()) {
        return waiting();
    }
    const Rect screen = QVVisibleRect::getMovableRect();
    Goals goals;
    for (const auto& child : getChildren()) {
        const auto* little = dynamic_cast<const LittleSun*>(child.get());
        if (little && little->getTag() == LittleSun::kSunTag && little->getScale() >= 1 &&
            little->isTappable() && screen.containsPoint(little->getPosition())) {
            goals.push_back(PlayGoal::tap(little->getPosition()));
        }
    }
    return goals.empty() ? waiting(0.2f) : goals;
}

std::vector<PlayGoal> PlantingLayer::snailGoals() const {
    if (!snailLayer) {
        return waiting();
    }
    const Rect drop = snailLayer->getConfilctRect();
    const size_t dropped = snailLayer->getSnails().size();
    Goals goals;
    for (const auto& child : getChildren()) {
        const auto* snail = dynamic_cast<const MovableItem*>(child.get());
        if (snail && snail->getTag() == kSnailTag && snail->getTouchable()) {
            goals.push_back(
                PlayGoal::dragOf(*snail, letGoPoint(drop, dropped, snail->getContentSize()), 0.5f));
        }
    }
    return goals.empty() ? waiting(0.3f) : goals;
}
