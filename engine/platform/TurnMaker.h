#pragma once

#include "platform/TurnedCopy.h"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// Turned copies of one picture made on a thread of its own, with a software renderer of its own over a copy
// of the picture's pixels, so that the drawing thread only uploads them.
class TurnMaker {
public:
    struct Order {
        size_t slot = 0;
        SDL_Rect texels{};
        SDL_FRect local{};
        int width = 0;
        int height = 0;
        double degrees = 0;
        bool mirrored = false;
        bool halved = false;
    };
    struct Made {
        size_t slot = 0;
        CopyPixels pixels;
    };

    // Copies the pixels of the picture (a streaming texture of the drawing renderer): null when they cannot
    // be read.
    static std::unique_ptr<TurnMaker> of(SDL_Texture* picture, uint32_t format);
    ~TurnMaker();
    TurnMaker(const TurnMaker&) = delete;
    TurnMaker& operator=(const TurnMaker&) = delete;

    void order(const Order& order);
    [[nodiscard]] bool ordered(size_t slot) const;
    // How many ordered copies are still to be made or taken.
    [[nodiscard]] size_t unfinished() const;
    // The copies made since the last call; with a slot ordered, waits until that one is made (first).
    std::vector<Made> take(std::optional<size_t> waitFor);

private:
    TurnMaker(CopyPixels picture, SDL_ScaleMode scale, uint32_t format);
    void run();
    [[nodiscard]] CopyPixels make(SDL_Renderer* sdl, SDL_Texture* picture, const Order& order) const;

    const CopyPixels picture_;
    const SDL_ScaleMode scale_;
    const uint32_t format_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Order> orders_;
    std::vector<size_t> pending_;
    std::vector<Made> made_;
    std::optional<size_t> wanted_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
