#include "platform/FrameLoop.h"
#include "platform/FramePacer.h"

#include <SDL.h>

namespace engine {

void runFrameLoop(std::function<bool(double)> frame, const std::function<double()>& interval) {
    const auto seconds = [frequency = static_cast<double>(SDL_GetPerformanceFrequency())] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    };
    FramePacer pacer;
    for (;;) {
        const double start = seconds();
        const double wanted = interval();
        // A present held by a slow display's refresh, or a slow frame, moves the next one on by more.
        const int intervals = pacer.due(start, wanted);
        if (intervals > 0 && !frame(intervals * wanted)) {
            return;
        }
        const double spent = seconds() - start;
        if (spent < wanted) {
            SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
        }
    }
}

} // namespace engine
