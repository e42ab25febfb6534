/*
 * Decodes image files to RGBA pixels on a few worker threads. load() wraps the decoding in a job,
 * queues it and returns without waiting for it; work() takes jobs in the order they were queued
 * and runs them. The queue and the stop flag are guarded by mutex_, and wake_ tells the workers of
 * changes. With no worker threads, load() runs the job itself before returning.
 */
#include "scene/PictureLoader.h"

#include "base/Threads.h"
#include "scene/PixelBlock.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {
constexpr unsigned kMostThreads = kHasThreads ? 4 : 0;
} // namespace

PictureLoader& PictureLoader::getInstance() {
    static PictureLoader loader;
    return loader;
}

PictureLoader::PictureLoader() {
    // hardware_concurrency() may return 0 when the number is unknown, hence at least 1; without
    // thread support the cap of 0 wins.
    const unsigned count = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostThreads);
    for (unsigned i = 0; i < count; ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

PictureLoader::~PictureLoader() {
    {
        // Set under the lock so that a worker cannot miss it between testing the condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::shared_ptr<PictureJob> PictureLoader::load(const std::string& path,
                                                std::shared_ptr<const std::atomic<int>> halvings) {
    auto job = std::make_shared<PictureJob>([path, halvings] {
        DecodedPicture picture = decode(path);
        // The wanted count is read when the job runs, not when it is queued. Halving stops at an
        // odd side: 100 by 60 becomes 50 by 30, then 25 by 15, and goes no further.
        for (const int wanted = halvings ? halvings->load() : 0;
             picture.halvings < wanted && !picture.rgba.empty() && picture.width % 2 == 0 &&
             picture.height % 2 == 0;
             ++picture.halvings) {
            halvePixels(picture.rgba, picture.width, picture.height);
            picture.width /= 2;
            picture.height /= 2;
        }
        return picture;
    });
    if (threads_.empty()) {
        job->run();
        return job;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void PictureLoader::work() {
    for (;;) {
        std::shared_ptr<PictureJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Pictures still asked for are decoded before the threads end, so that no one waits in vain.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so a long decode does not hold up load() or the other workers.
        job->run();
    }
}

DecodedPicture PictureLoader::decode(const std::string& path) {
    DecodedPicture picture;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        picture.error = IMG_GetError();
        return picture;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        picture.error = SDL_GetError();
        return picture;
    }
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        picture.width = rgba->w;
        picture.height = rgba->h;
        const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        picture.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
        const auto* source = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one by one because the surface's pitch may be wider than its pixels.
            std::memcpy(picture.rgba.data() + rowBytes * static_cast<size_t>(y),
                        source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
        }
        SDL_UnlockSurface(rgba);
        picture.opaque = true;
        // Alpha is every fourth byte from index 3; the first one below 255 settles it.
        for (size_t alpha = 3; alpha < picture.rgba.size() && picture.opaque; alpha += 4) {
            picture.opaque = picture.rgba[alpha] == 255;
        }
    } else {
        picture.error = "empty picture";
    }
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace engine
