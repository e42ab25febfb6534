#pragma once

#include <functional>

namespace engine {

// Calls the frame function, given the seconds of game time the frame moves on by (a whole number of
// intervals, so that the game's time follows real time), until it returns false: on the desktop about once
// an interval, in the browser on the animation callbacks (there the call never returns).
void runFrameLoop(std::function<bool(double)> frame, const std::function<double()>& interval);

} // namespace engine
