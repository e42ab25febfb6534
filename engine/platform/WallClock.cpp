/*
 * Tells the time from the system clock, or from a chosen start plus the Director's elapsed time
 * once a virtual clock is set. Both readers share that one optional state.
 */
#include "platform/WallClock.h"

#include "Director.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace engine {

namespace {
struct VirtualClock {
    std::time_t start;
    double elapsedAtStart;
};
std::optional<VirtualClock> virtualClock;
} // namespace

std::time_t wallClockNow() {
    if (!virtualClock) {
        return std::time(nullptr);
    }
    const double elapsed = Director::getInstance()->getElapsedTime() - virtualClock->elapsedAtStart;
    // The cast drops the fraction: 2.9 seconds elapsed adds 2 here, but 2900000 in the microsecond
    // reader.
    return virtualClock->start + static_cast<std::time_t>(elapsed);
}

int64_t wallClockNowMicroseconds() {
    if (!virtualClock) {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    const double elapsed = Director::getInstance()->getElapsedTime() - virtualClock->elapsedAtStart;
    return static_cast<int64_t>(virtualClock->start) * 1000000 + std::llround(elapsed * 1e6);
}

void setVirtualWallClock(std::time_t start) {
    // Storing the elapsed time as a baseline makes the clock read exactly start at this moment.
    virtualClock = VirtualClock{start, Director::getInstance()->getElapsedTime()};
}

void useRealWallClock() {
    virtualClock.reset();
}

} // namespace engine
