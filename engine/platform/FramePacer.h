#pragma once

namespace engine {

// Picks, among the display's refreshes, those on which a frame of the game's fixed length is due: each frame
// advances the game by one interval, so a display that refreshes faster than the game's frame rate must not
// speed it up. A refresh a little early still counts, so that jitter skips none at the game's own rate.
class FramePacer {
public:
    // Whether a frame runs at this refresh (now and interval in seconds).
    [[nodiscard]] bool due(double now, double interval);

private:
    double last_ = 0;
    double owed_ = 0;
    bool started_ = false;
};

} // namespace engine
