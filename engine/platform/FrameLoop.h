#pragma once

#include <functional>

namespace engine {

// Calls the frame function once a frame until it returns false: on the desktop at the given interval in
// seconds, in the browser on each animation callback (there the call never returns).
void runFrameLoop(std::function<bool()> frame, const std::function<double()>& interval);

} // namespace engine
