#include "Scheduler.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Float frame times summed in double land a hair short of an exact multiple; this much early still counts.
constexpr double kTolerance = 1e-5;

struct UpdateEntry {
    Scheduler::Callback callback;
    const void* target = nullptr;
    int priority = 0;
    bool removed = false;
};

struct Timer {
    Scheduler::Callback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;
    // Calls still to come; ignored when forever.
    unsigned long long callsLeft = 0;
    bool forever = false;
    // Unpaused, scaled seconds since the timer was scheduled.
    double clock = 0;
    // Clock value at which the next call is due, and the ideal time of the previous one.
    double nextCall = 0;
    double previousDue = 0;
    // Clock value at the previous actual call (the dt handed to the callback is measured from here).
    double previousCall = 0;
    // Scheduled with a delay and not called yet.
    bool inDelay = false;
    bool removed = false;
};

} // namespace

struct Scheduler::State {
    std::vector<UpdateEntry> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    // Added while update() runs; they join once it is over so that they start on the next frame.
    std::vector<UpdateEntry> pendingUpdates;
    std::vector<std::unique_ptr<Timer>> pendingTimers;
    std::unordered_set<const void*> pausedTargets;
    float timeScale = 1;
    bool updating = false;

    [[nodiscard]] Timer* findTimer(const std::string& key, const void* target) const {
        for (const auto* list : {&timers, &pendingTimers}) {
            for (const auto& timer : *list) {
                if (!timer->removed && timer->target == target && timer->key == key) {
                    return timer.get();
                }
            }
        }
        return nullptr;
    }

    [[nodiscard]] bool hasUpdate(const void* target) const {
        for (const auto* list : {&updates, &pendingUpdates}) {
            for (const auto& entry : *list) {
                if (!entry.removed && entry.target == target) {
                    return true;
                }
            }
        }
        return false;
    }

    [[nodiscard]] bool knowsTarget(const void* target) const {
        if (hasUpdate(target)) {
            return true;
        }
        for (const auto* list : {&timers, &pendingTimers}) {
            for (const auto& timer : *list) {
                if (!timer->removed && timer->target == target) {
                    return true;
                }
            }
        }
        return false;
    }

    // A target seen for the first time takes the paused flag it arrives with; a known one keeps its state.
    void notePausedOnArrival(const void* target, bool paused) {
        if (paused && !knowsTarget(target)) {
            pausedTargets.insert(target);
        }
    }

    void insertUpdate(UpdateEntry entry) {
        // After every entry of lower or equal priority: equal priorities keep their arrival order.
        auto at = std::upper_bound(updates.begin(), updates.end(), entry.priority,
                                   [](int priority, const UpdateEntry& e) { return priority < e.priority; });
        updates.insert(at, std::move(entry));
    }

    void mergePending() {
        std::erase_if(updates, [](const UpdateEntry& e) { return e.removed; });
        std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
        for (auto& entry : pendingUpdates) {
            if (!entry.removed) {
                insertUpdate(std::move(entry));
            }
        }
        pendingUpdates.clear();
        for (auto& timer : pendingTimers) {
            if (!timer->removed) {
                timers.push_back(std::move(timer));
            }
        }
        pendingTimers.clear();
    }

    void eraseRemovedTimersUnlessUpdating() {
        if (!updating) {
            std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
        }
    }

    void removeUpdates(const void* target) {
        for (auto* list : {&updates, &pendingUpdates}) {
            for (auto& entry : *list) {
                if (entry.target == target) {
                    entry.removed = true;
                }
            }
        }
        if (!updating) {
            std::erase_if(updates, [](const UpdateEntry& e) { return e.removed; });
        }
    }

    void runUpdates(float dt) {
        for (size_t i = 0; i < updates.size(); ++i) {
            if (updates[i].removed || pausedTargets.contains(updates[i].target)) {
                continue;
            }
            // A copy: the callback may unschedule itself and the entry with it.
            const Callback callback = updates[i].callback;
            callback(dt);
        }
    }

    void runTimers(float dt) {
        for (size_t i = 0; i < timers.size(); ++i) {
            Timer* timer = timers[i].get();
            if (timer->removed || pausedTargets.contains(timer->target)) {
                continue;
            }
            timer->clock += dt;
            if (timer->clock + kTolerance >= timer->nextCall) {
                fire(*timer);
            }
        }
    }

    // At most one call per frame: a timer shorter than the frame runs once per frame and is told the real
    // time elapsed, instead of bursting several calls into one frame.
    void fire(Timer& timer) {
        const auto elapsed = static_cast<float>(timer.clock - timer.previousCall);
        timer.previousCall = timer.clock;
        timer.previousDue = timer.nextCall;
        timer.inDelay = false;
        timer.nextCall = std::max(timer.nextCall + timer.interval, timer.clock);
        const bool last = !timer.forever && --timer.callsLeft == 0;
        if (last) {
            // Removed before the call so that the callback may schedule the same key afresh.
            timer.removed = true;
        }
        const Callback callback = timer.callback;
        callback(elapsed);
    }
};

Scheduler::Scheduler() : state_(std::make_unique<State>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    const double safeInterval = std::max(0.0f, interval);
    if (Timer* existing = state_->findTimer(key, target)) {
        existing->interval = safeInterval;
        // A timer still waiting out its delay keeps that delay; otherwise the new interval counts from the
        // last call.
        if (!existing->inDelay) {
            existing->nextCall = existing->previousDue + safeInterval;
        }
        return;
    }
    state_->notePausedOnArrival(target, paused);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = safeInterval;
    timer->forever = repeat == kRepeatForever;
    timer->callsLeft = static_cast<unsigned long long>(repeat) + 1;
    timer->inDelay = delay > 0;
    timer->nextCall = timer->inDelay ? delay : safeInterval;
    (state_->updating ? state_->pendingTimers : state_->timers).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = state_->findTimer(key, target)) {
        timer->removed = true;
        state_->eraseRemovedTimersUnlessUpdating();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return state_->findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (state_->hasUpdate(target)) {
        return;
    }
    state_->notePausedOnArrival(target, paused);
    UpdateEntry entry{std::move(callback), target, priority, false};
    if (state_->updating) {
        state_->pendingUpdates.push_back(std::move(entry));
    } else {
        state_->insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    state_->removeUpdates(target);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    state_->removeUpdates(target);
    for (auto* list : {&state_->timers, &state_->pendingTimers}) {
        for (auto& timer : *list) {
            if (timer->target == target) {
                timer->removed = true;
            }
        }
    }
    // Erased only after the walk above: erasing inside it would pull the list from under the loop.
    state_->eraseRemovedTimersUnlessUpdating();
    state_->pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&state_->updates, &state_->pendingUpdates}) {
        for (auto& entry : *list) {
            entry.removed = true;
        }
    }
    for (auto* list : {&state_->timers, &state_->pendingTimers}) {
        for (auto& timer : *list) {
            timer->removed = true;
        }
    }
    state_->pausedTargets.clear();
    if (!state_->updating) {
        state_->mergePending();
    }
}

void Scheduler::pauseTarget(const void* target) {
    state_->pausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    state_->pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return state_->pausedTargets.contains(target);
}

void Scheduler::setTimeScale(float scale) {
    state_->timeScale = std::max(0.0f, scale);
}

float Scheduler::getTimeScale() const {
    return state_->timeScale;
}

void Scheduler::update(float dt) {
    const float scaled = dt * state_->timeScale;
    state_->updating = true;
    state_->runUpdates(scaled);
    state_->runTimers(scaled);
    state_->updating = false;
    state_->mergePending();
}

} // namespace engine
