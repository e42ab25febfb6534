/*
 * Makes turned copies of one picture on a worker thread that has its own software renderer, so the
 * caller's renderer is not used there. The factory copies the picture's pixels out, order queues
 * work, run turns it into plain pixel buffers and take hands those back. One mutex guards the
 * queues and flags, and one condition variable signals both new orders and finished turns.
 */
#include "platform/TurnMaker.h"

#include "base/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<TurnMaker> TurnMaker::of(SDL_Texture* picture, uint32_t format) {
    CopyPixels pixels;
    void* from = nullptr;
    int pitch = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(picture, &pixels.format, nullptr, &pixels.width, &pixels.height) != 0 ||
        SDL_GetTextureScaleMode(picture, &scale) != 0 ||
        SDL_LockTexture(picture, nullptr, &from, &pitch) != 0) {
        return nullptr;
    }
    // Assumes four bytes per pixel. Rows are packed while the locked pitch may be wider: at a
    // width of 100, 400 bytes are copied per row even if the pitch is 416.
    const size_t row = static_cast<size_t>(pixels.width) * 4;
    pixels.bytes.resize(row * static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(pixels.bytes.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(from) + pitch * y, row);
    }
    SDL_UnlockTexture(picture);
    return std::unique_ptr<TurnMaker>(new TurnMaker(std::move(pixels), scale, format));
}

// The thread may enter run() at once, so the members it uses must be declared before thread_ to be
// constructed by then.
TurnMaker::TurnMaker(CopyPixels picture, SDL_ScaleMode scale, uint32_t format)
    : picture_(std::move(picture)), scale_(scale), format_(format), thread_([this] { run(); }) {}

// Orders not yet started are abandoned, but a turn in the making is finished first, so the join
// can take that long.
TurnMaker::~TurnMaker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TurnMaker::order(const Order& order) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        orders_.push_back(order);
        // Unlike orders_, which loses an order as soon as work on it starts, pending_ keeps the
        // slot until its result is in made_. A turn being made therefore still counts as ordered.
        pending_.push_back(order.slot);
    }
    changed_.notify_all();
}

bool TurnMaker::ordered(size_t slot) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::find(pending_.begin(), pending_.end(), slot) != pending_.end() ||
           std::any_of(made_.begin(), made_.end(), [slot](const Made& made) { return made.slot == slot; });
}

// With three ordered and one made this is 2 + 1 = 3, and it falls to 2 once take() has collected
// the finished one.
size_t TurnMaker::unfinished() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size() + made_.size();
}

std::vector<TurnMaker::Made> TurnMaker::take(std::optional<size_t> waitFor) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits just for a slot still pending; one already made, or never ordered, returns at once
    // with whatever is ready. Setting wanted_ moves that slot ahead of the other queued orders.
    if (waitFor && std::find(pending_.begin(), pending_.end(), *waitFor) != pending_.end()) {
        wanted_ = waitFor;
        changed_.notify_all();
        changed_.wait(
            lock, [&] { return std::find(pending_.begin(), pending_.end(), *waitFor) == pending_.end(); });
        wanted_.reset();
    }
    std::vector<Made> made;
    made.swap(made_);
    return made;
}

void TurnMaker::run() {
    // A surface of its own, so that the renderer needs no window; the copies are made in target textures.
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format_);
    SDL_Renderer* sdl = ground ? SDL_CreateSoftwareRenderer(ground) : nullptr;
    SDL_Texture* picture = sdl ? SDL_CreateTexture(sdl, picture_.format, SDL_TEXTUREACCESS_STREAMING,
                                                   picture_.width, picture_.height)
                               : nullptr;
    if (picture && SDL_UpdateTexture(picture, nullptr, picture_.bytes.data(), picture_.width * 4) == 0) {
        SDL_SetTextureScaleMode(picture, scale_);
    } else {
        log("cannot make turns on a thread of their own: %s", SDL_GetError());
    }
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !orders_.empty(); });
        if (stopping_) {
            break;
        }
        // The one a frame waits for comes first.
        auto next = std::find_if(orders_.begin(), orders_.end(),
                                 [this](const Order& order) { return wanted_ && order.slot == *wanted_; });
        if (next == orders_.end()) {
            next = orders_.begin();
        }
        const Order order = *next;
        orders_.erase(next);
        // Turning is the slow part, so it runs unlocked and order() and take() are not held up
        // meanwhile.
        lock.unlock();
        // Without a picture the order is still answered, with empty pixels; otherwise a take()
        // waiting for the slot would never wake.
        CopyPixels pixels = picture ? make(sdl, picture, order) : CopyPixels{};
        lock.lock();
        made_.push_back({order.slot, std::move(pixels)});
        // Changed under the same lock as made_, so no other thread sees the slot in neither list.
        // One entry goes per order, which keeps a slot ordered twice pending until its second turn
        // is done.
        pending_.erase(std::find(pending_.begin(), pending_.end(), order.slot));
        changed_.notify_all();
    }
    lock.unlock();
    if (picture) {
        SDL_DestroyTexture(picture);
    }
    if (sdl) {
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(ground);
}

CopyPixels TurnMaker::make(SDL_Renderer* sdl, SDL_Texture* picture, const Order& order) const {
    if (order.halved) {
        return halvedTurnPixels(sdl, format_, picture, order.texels, order.local, order.width, order.height,
                                order.degrees, order.mirrored);
    }
    CopyPixels made;
    SDL_Texture* turned = turnedCopy(sdl, format_, picture, order.texels, order.local, order.width,
                                     order.height, order.degrees, order.mirrored, false);
    if (!turned) {
        return made;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(order.width) * static_cast<size_t>(order.height) * 4);
    // Reading back works on the bound target, so the turned texture is bound for the read and
    // unbound before it is destroyed. If the read fails, the result stays empty.
    SDL_SetRenderTarget(sdl, turned);
    if (SDL_RenderReadPixels(sdl, nullptr, format_, bytes.data(), order.width * 4) == 0) {
        made = {order.width, order.height, format_, std::move(bytes)};
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(turned);
    return made;
}

} // namespace engine
