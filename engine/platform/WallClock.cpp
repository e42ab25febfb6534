#include "platform/WallClock.h"

#include "Director.h"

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
    return virtualClock->start + static_cast<std::time_t>(elapsed);
}

void setVirtualWallClock(std::time_t start) {
    virtualClock = VirtualClock{start, Director::getInstance()->getElapsedTime()};
}

void useRealWallClock() { virtualClock.reset(); }

} // namespace engine
