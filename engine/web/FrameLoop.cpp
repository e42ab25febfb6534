#include "platform/FrameLoop.h"
#include "platform/FramePacer.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

struct PageLoop {
    std::function<bool(double)> frame;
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
    // A display faster than the game's rate skips refreshes; a slower one moves the game on by more.
    const double interval = loop.interval();
    const int intervals = loop.pacer.due(emscripten_get_now() / 1000.0, interval);
    if (intervals > 0 && !loop.frame(intervals * interval)) {
        emscripten_cancel_main_loop();
    }
}

} // namespace

void runFrameLoop(std::function<bool(double)> frame, const std::function<double()>& interval) {
    pageLoop().frame = std::move(frame);
    pageLoop().interval = interval;
    // Zero frames a second: the browser's animation callback paces the frames. The caller's frames stay
    // reserved (the call does not return), so what main holds on its stack lives on.
    emscripten_set_main_loop(onAnimationFrame, 0, true);
}

} // namespace engine
