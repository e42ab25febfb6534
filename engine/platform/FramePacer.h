#pragma once

namespace engine {

// Says, at each of the display's refreshes, how many of the game's fixed intervals are due, so that the
// game's time follows real time at any refresh rate: a display faster than the game's frame rate skips
// refreshes, a slower one (or a frame that took too long) moves the game on by several intervals at once.
// A refresh a little early still counts, so that jitter skips none at the game's own rate.
class FramePacer {
public:
    // The intervals the game moves on by at this refresh, 0 when it shows the last frame again (now and
    // interval in seconds).
    [[nodiscard]] int due(double now, double interval);

private:
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

} // namespace engine
