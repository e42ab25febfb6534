#include "platform/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

// Lives as long as the page: the browser calls it back after runFrameLoop has returned.
std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void onAnimationFrame() {
    if (!pageFrame()()) {
        emscripten_cancel_main_loop();
    }
}

} // namespace

void runFrameLoop(std::function<bool()> frame, const std::function<double()>&) {
    pageFrame() = std::move(frame);
    // Zero frames a second: the browser's animation callback paces the frames. The caller's frames stay
    // reserved (the call does not return), so what main holds on its stack lives on.
    emscripten_set_main_loop(onAnimationFrame, 0, true);
}

} // namespace engine
