/*
 * Instant actions that switch a node's visibility or take it out of its parent. Show and Hide
 * reverse into each other, whatever the node's visibility was before.
 */
#include "actions/VisibilityActions.h"

#include "scene/Node.h"

namespace engine {

RefPtr<Show> Show::create() {
    return makeInitialised<Show>();
}

RefPtr<Action> Show::clone() const {
    return create();
}

RefPtr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

void Show::perform() {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return makeInitialised<Hide>();
}

RefPtr<Action> Hide::clone() const {
    return create();
}

RefPtr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

void Hide::perform() {
    target_->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create() {
    return makeInitialised<RemoveSelf>();
}

RefPtr<Action> RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::perform() {
    // The cleanup stops this action as well, so nothing after this call may rely on target_.
    target_->removeFromParent(true);
}

} // namespace engine
