/*
 * Paces frames by timing each call and sleeping for what is left of its interval.
 */
#include "platform/FrameLoop.h"

#include <SDL.h>

namespace engine {

void runFrameLoop(std::function<bool()> frame, const std::function<double()>& interval) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // Asked anew before each frame, so the pace can change while the loop runs.
        const double wanted = interval();
        if (!frame()) {
            return;
        }
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        if (spent < wanted) {
            // SDL_Delay takes whole milliseconds: 0.0167 wanted and 0.0040 spent leave 12.7, cut
            // to 12. A late frame skips the sleep, and its delay is not made up later.
            SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
        }
    }
}

} // namespace engine
