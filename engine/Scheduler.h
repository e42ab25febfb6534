#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Per-frame updates and interval timers, keyed by (target, key). Safe to change from inside a callback.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // First call after the delay, or after the interval when there is no delay; then every interval (0: every
    // frame, and at most one call a frame); repeat n gives n + 1 calls.
    // Scheduling an existing (target, key) again only changes its interval.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;
    // Once per frame before interval timers; lower priority runs first, equal priority in arrival order.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    // Both updates and timers of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Scales the dt every callback receives (1 is real speed).
    void setTimeScale(float scale);
    [[nodiscard]] float getTimeScale() const;

    void update(float dt);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
