#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The wall clock the game reads (seeding its random draws); fixed by the harness for reproducible runs.
[[nodiscard]] std::time_t wallClockNow();
// The same clock in microseconds since the epoch.
[[nodiscard]] int64_t wallClockNowMicroseconds();
// From now on the clock reads start + the director's elapsed frame time.
void setVirtualWallClock(std::time_t start);
// Back to the real clock.
void useRealWallClock();

} // namespace engine
