#include "actions/ActionManager.h"

#include "actions/Action.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct TargetActions {
    // Null once the target's actions were all removed while update() walked them.
    const Node* target = nullptr;
    bool paused = false;
    // Slots are cleared rather than erased while update() walks them.
    std::vector<RefPtr<Action>> actions;
};

// Stopped only once detached, so that whatever a stop() does sees the target without them.
void stopAll(std::vector<RefPtr<Action>> actions) {
    for (auto& action : actions) {
        action->stop();
    }
}

} // namespace

struct ActionManager::State {
    // Arrival order of targets, so that every frame steps them in the same order.
    std::vector<std::unique_ptr<TargetActions>> targets;
    bool updating = false;

    [[nodiscard]] TargetActions* find(const Node* target) const {
        for (const auto& entry : targets) {
            if (entry->target == target) {
                return entry.get();
            }
        }
        return nullptr;
    }

    void compact() {
        for (auto& entry : targets) {
            std::erase_if(entry->actions, [](const RefPtr<Action>& a) { return !a; });
        }
        std::erase_if(targets, [](const std::unique_ptr<TargetActions>& e) {
            return !e->target || (e->actions.empty() && !e->paused);
        });
    }

    void compactUnlessUpdating() {
        if (!updating) {
            compact();
        }
    }

    // Takes the target's actions and forgets the target, pause state included. The entry stays in the list
    // until the caller compacts, so that callers may detach while they walk the list.
    std::vector<RefPtr<Action>> detach(TargetActions& entry) {
        std::vector<RefPtr<Action>> removed;
        for (auto& action : entry.actions) {
            if (action) {
                removed.push_back(std::move(action));
            }
            action = nullptr;
        }
        entry.target = nullptr;
        return removed;
    }

    [[nodiscard]] TargetActions& findOrAdd(const Node* target, bool paused) {
        if (TargetActions* entry = find(target)) {
            return *entry;
        }
        auto created = std::make_unique<TargetActions>();
        created->target = target;
        created->paused = paused;
        targets.push_back(std::move(created));
        return *targets.back();
    }

    void stepTarget(TargetActions& entry, float dt) {
        // Actions added during this frame start stepping on the next one.
        const size_t count = entry.actions.size();
        for (size_t i = 0; i < count && entry.target; ++i) {
            // Held for the whole step: its own callback may remove it, or its target.
            RefPtr<Action> action = entry.actions[i];
            if (!action) {
                continue;
            }
            action->step(dt);
            if (entry.target && entry.actions[i] == action && action->isDone()) {
                entry.actions[i] = nullptr;
                action->stop();
            }
        }
    }
};

ActionManager::ActionManager() : state_(std::make_unique<State>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // Held across the removal: the manager may have been its only owner.
    RefPtr<Action> held(action);
    removeAction(action);
    state_->findOrAdd(target, paused).actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& entry : state_->targets) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (entry->target && it != entry->actions.end()) {
            // Held until stopped: the slot may have been its last owner.
            RefPtr<Action> removed = std::move(*it);
            *it = nullptr;
            removed->stop();
            state_->compactUnlessUpdating();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (TargetActions* entry = state_->find(target)) {
        std::vector<RefPtr<Action>> removed = state_->detach(*entry);
        state_->compactUnlessUpdating();
        stopAll(std::move(removed));
    }
}

void ActionManager::forgetTarget(const Node* target) {
    if (TargetActions* entry = state_->find(target)) {
        for (auto& action : state_->detach(*entry)) {
            action->setTarget(nullptr);
        }
        state_->compactUnlessUpdating();
    }
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> removed;
    for (auto& entry : state_->targets) {
        for (auto& action : state_->detach(*entry)) {
            removed.push_back(std::move(action));
        }
    }
    state_->compactUnlessUpdating();
    stopAll(std::move(removed));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetActions* entry = state_->find(target)) {
        for (const auto& action : entry->actions) {
            if (action && action->getTag() == tag) {
                return action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* entry = state_->find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const RefPtr<Action>& a) { return a; }));
}

void ActionManager::pauseTarget(const Node* target) {
    state_->findOrAdd(target, true).paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetActions* entry = state_->find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    state_->updating = true;
    // Targets that arrive during this frame start on the next one.
    const size_t count = state_->targets.size();
    for (size_t i = 0; i < count; ++i) {
        TargetActions* entry = state_->targets[i].get();
        if (entry->target && !entry->paused) {
            state_->stepTarget(*entry, dt);
        }
    }
    state_->updating = false;
    state_->compact();
}

} // namespace engine
