/*
 * Runs a stored function when the action performs; CallFuncN also passes it the current target.
 * Clones and reverses are new actions with their own copy of the function, so whatever it captured
 * by reference or pointer stays shared between them.
 */
#include "actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return makeInitialised<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}

RefPtr<FiniteTimeAction> CallFunc::reverse() const {
    return create(function_);
}

void CallFunc::perform() {
    // Calling an empty std::function would throw, so an action without one does nothing.
    if (function_) {
        function_();
    }
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    return makeInitialised<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

RefPtr<Action> CallFuncN::clone() const {
    return create(function_);
}

RefPtr<FiniteTimeAction> CallFuncN::reverse() const {
    return create(function_);
}

void CallFuncN::perform() {
    if (function_) {
        function_(target_);
    }
}

} // namespace engine
