#pragma once

#include "actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function at its moment. The function may stop the action or remove its node: the action manager
// holds the running action until the step is over.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    bool init(std::function<void()> function);

    [[nodiscard]] RefPtr<Action> clone() const override;
    // A call has no direction: backwards it is the same call.
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    void perform() override;

private:
    std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<FiniteTimeAction> reverse() const override;

protected:
    void perform() override;

private:
    std::function<void(Node*)> function_;
};

} // namespace engine
