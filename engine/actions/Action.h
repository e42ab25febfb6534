#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. An action runs on one target at a time.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called by the action manager when the action starts on the target.
    virtual void startWithTarget(Node* target);
    // Called by the action manager when the action ends or is removed; the target is cleared.
    virtual void stop();
    [[nodiscard]] virtual bool isDone() const { return true; }
    // dt: seconds since the previous frame.
    virtual void step(float dt) = 0;
    // t: progress from 0 to 1.
    virtual void update(float /*t*/) {}
    // A fresh copy that has not run yet (repeat, sequence and reuse need it).
    [[nodiscard]] virtual RefPtr<Action> clone() const = 0;

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // The same action played backwards, not started yet; null where that means nothing (a move to a place).
    [[nodiscard]] virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// A fresh copy of the action with its own static type (clone() itself returns the base).
template <class T> [[nodiscard]] RefPtr<T> cloneAs(const T& action) {
    return RefPtr<T>(static_cast<T*>(action.clone().get()));
}

} // namespace engine
