/*
 * Keeps a tree of nodes, each with a transform relative to its parent, and carries entering,
 * leaving, cleanup and drawing down through it. A parent holds references to its children, while
 * the link back up is a plain pointer that is cleared on detaching. Timers and actions live in the
 * Director's scheduler and action manager, keyed by node; they are added paused while the node is
 * not running, resumed on entering and paused on leaving. Hooks may change the tree while it is
 * being walked, so the walks that call them work on copies of the child list.
 */
#include "scene/Node.h"

#include "Director.h"
#include "Scheduler.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "input/Touch.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
// Global arrival counter: equal z-orders keep the order in which children arrived.
unsigned nextArrival = 0;
} // namespace

RefPtr<Node> Node::create() {
    return makeInitialised<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing: detach them so they do not point back at a dead parent.
    for (auto& child : children_) {
        // A child may live on through a reference held elsewhere.
        child->parent_ = nullptr;
    }
    removeAllComponents();
    scheduler().unscheduleAllForTarget(this);
    // Only dropped: stopping an action may touch its target, and only the Node part of this one is left.
    actionManager().forgetTarget(this);
}

Scheduler& Node::scheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager& Node::actionManager() const {
    return Director::getInstance()->getActionManager();
}

// Only the node's own matrix relative to its parent is cached. World transforms are multiplied up
// on demand, so descendants need no marking when an ancestor moves.
void Node::markTransformDirty() {
    transformDirty_ = true;
}

void Node::setPosition(Point p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Point anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Point Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// The anchor is a fraction of the size, so a new size shifts the content relative to the position.
void Node::setContentSize(Size size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// Climbs for as long as each parent cascades. The product is cut down to an integer: 128 under a
// parent displayed at 128 gives 16384 / 255, so 64.
uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) {
        return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    }
    return opacity_;
}

Color3 Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3 p = parent_->getDisplayedColor();
        return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                static_cast<uint8_t>(color_.b * p.b / 255)};
    }
    return color_;
}

// Under a parent this counts as a new arrival, so the node moves above siblings of equal z-order
// even when its own z-order does not change.
void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::addChild(Node* child) {
    addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && "a null child cannot be added");
    assert(!child->parent_ && "the child already has a parent");
    if (!child || child->parent_) {
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    // A running parent has already sent its enter hooks, so a late child gets both at once.
    // Otherwise they reach it when the parent enters. The child is linked in first, so its hooks
    // can use its parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival++;
    child->parent_ = this;
    child->markTransformDirty();
    children_.emplace_back(child);
    childrenNeedSort_ = true;
}

// Looks at direct children only and returns the first match in the list's current order, which
// sorting may change.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival++;
    childrenNeedSort_ = true;
}

// Sorting is put off until the next visit, so many additions or reorderings cost one sort.
// Children given as (z, arrival) (0, 5), (-1, 7), (0, 3) end up as (-1, 7), (0, 3), (0, 5).
void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenNeedSort_ = false;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) {
        detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // Hold the child until it has left, whatever its hooks do to the tree.
    RefPtr<Node> child = children_[index];
    // The hooks run while the child still has its parent, and only if the parent is running, since
    // otherwise the child was not entered through it.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Searched for again because the hooks may have changed the list, which makes the index passed
    // in stale.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Starts from the list's current end each round, as a hook may add or remove siblings
    // meanwhile.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

// If the parent held the last reference, the node is destroyed before this returns; a caller that
// goes on using it must hold its own.
void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

// Stops actions and timers in the whole subtree but leaves the tree itself linked.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (auto& child : std::vector<RefPtr<Node>>(children_)) {
        child->cleanup();
    }
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        transform_ = nodeToParentTransformAt(rotation_, scaleX_, scaleY_);
        transformDirty_ = false;
    }
    return transform_;
}

// Leaves the cache alone, so it can answer for a rotation and scale other than the node's own.
AffineTransform Node::nodeToParentTransformAt(float degrees, float scaleX, float scaleY) const {
    const Point anchor = getAnchorPointInPoints();
    // Rotation turns clockwise on screen, so the mathematical angle is negated.
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    // The rightmost factor applies first: anchor to the origin, scale, rotate, then move to the
    // position. A 100 by 50 node anchored at its centre and placed at (200, 100) has its corner at
    // (150, 75), or at (200, 100) when the anchor is ignored for positioning. Rotation and scale
    // pivot on the anchor in both cases.
    AffineTransform t = AffineTransform::translation(position_.x, position_.y);
    if (ignoreAnchor_) {
        t = t * AffineTransform::translation(anchor.x, anchor.y);
    }
    return t * AffineTransform::rotation(radians) * AffineTransform::scaling(scaleX, scaleY) *
           AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(Point world) const {
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpace(Point local) const {
    return nodeToWorldTransform().apply(local);
}

// Measured from the anchor instead of the bottom-left corner: in a 100 by 50 node anchored at its
// centre, local (60, 25) becomes (10, 0).
Point Node::convertToNodeSpaceAR(Point world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(Point local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// In the parent's space, and from this node's content size alone; children that reach beyond it
// are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks is not in the copy below,
    // but addChild() sees a running parent and enters it.
    running_ = true;
    for (auto& child : std::vector<RefPtr<Node>>(children_)) {
        child->onEnter();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : std::vector<RefPtr<Node>>(children_)) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (auto& child : std::vector<RefPtr<Node>>(children_)) {
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child that a hook removes meanwhile is not sent its
    // exit by detachChild() on top of the one from this loop.
    running_ = false;
    for (auto& child : std::vector<RefPtr<Node>>(children_)) {
        child->onExit();
    }
}

Action* Node::runAction(Action* action) {
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::string& key, ScheduleCallback callback, float interval, unsigned repeat,
                    float delay) {
    // Added paused outside a running scene; onEnter() resumes it.
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, ScheduleCallback callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to the node, so the destructor has to unschedule it. The
    // node's own update runs before its components.
    scheduler().scheduleUpdate(
        [this](float dt) {
            // Held: a component may remove this node from its parent.
            const RefPtr<Node> self(this);
            update(dt);
            const std::vector<RefPtr<Component>> components(components_);
            for (const RefPtr<Component>& component : components) {
                // A component removed by an earlier one in the same frame is still in the copy,
                // but its owner is cleared, so it is skipped. One added meanwhile waits for the
                // next update.
                if (component->owner_ == this) {
                    component->update(dt);
                }
            }
        },
        this, 0, !running_);
}

// Names are unique within a node and a component has one owner at a time; anything else is refused
// with false and changes nothing.
bool Node::addComponent(Component* component) {
    if (!component || component->owner_ || getComponent(component->getName())) {
        return false;
    }
    component->owner_ = this;
    components_.emplace_back(component);
    // The first component starts the per-frame update that serves them all.
    if (components_.size() == 1) {
        scheduleUpdate();
    }
    return true;
}

bool Node::removeComponent(const std::string& name) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if ((*it)->getName() == name) {
            (*it)->owner_ = nullptr;
            components_.erase(it);
            return true;
        }
    }
    return false;
}

void Node::removeAllComponents() {
    for (const RefPtr<Component>& component : components_) {
        component->owner_ = nullptr;
    }
    components_.clear();
}

Component* Node::getComponent(const std::string& name) const {
    for (const RefPtr<Component>& component : components_) {
        if (component->getName() == name) {
            return component.get();
        }
    }
    return nullptr;
}

// Components are driven by the same callback, so their updates stop too.
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since children are reached only from here.
    if (!visible_) {
        return;
    }
    // Must come before the copy: the first loop stops at the first child whose z-order is not
    // negative, so it relies on sorted order. With children at -1, 0 and 2, the one at -1 is
    // drawn, then this node, then the other two.
    sortChildrenIfNeeded();
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // Hold the children while drawing: a draw must not free a sibling under our feet.
    const std::vector<RefPtr<Node>> children(children_);
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) {
        children[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, toWorld);
    }
}

} // namespace engine
