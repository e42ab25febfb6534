#include "platform/FrameLoop.h"
#include "platform/FramePacer.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<double()> interval;
    FramePacer pacer;
};

// Lives as long as the page: the browser calls it back after runFrameLoop has returned.
PageLoop& pageLoop() {
    static PageLoop loop;
    return loop;
}

void onAnimationFrame() {
    PageLoop& loop = pageLoop();
    // Each frame moves the game on by one interval: a display faster than that skips refreshes.
    if (loop.pacer.due(emscripten_get_now() / 1000.0, loop.interval()) && !loop.frame()) {
        emscripten_cancel_main_loop();
    }
}

} // namespace

void runFrameLoop(std::function<bool()> frame, const std::function<double()>& interval) {
    pageLoop().frame = std::move(frame);
    pageLoop().interval = interval;
    // Zero frames a second: the browser's animation callback paces the frames. The caller's frames stay
    // reserved (the call does not return), so what main holds on its stack lives on.
    emscripten_set_main_loop(onAnimationFrame, 0, true);
}

} // namespace engine
