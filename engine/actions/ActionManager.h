#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Holds the running actions, per target. Safe to change from inside an action or a callback.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Holds the action and starts it on the target at once. An action that is running already is stopped
    // first: it starts again from the beginning, on this target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // For a target being destroyed: its actions are let go without stop(), which could touch what is left of
    // it, and their target is cleared.
    void forgetTarget(const Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every action of every unpaused target; finished actions are stopped and released.
    void update(float dt);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
