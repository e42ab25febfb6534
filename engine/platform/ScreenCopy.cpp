#include "platform/ScreenCopy.h"

#include <SDL.h>

#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Copies that hold an SDL texture, so that a renderer going away can drop them first.
std::unordered_set<ScreenCopy*>& keptCopies() {
    static std::unordered_set<ScreenCopy*> copies;
    return copies;
}

} // namespace

ScreenCopy::~ScreenCopy() {
    drop();
}

bool ScreenCopy::worthCopying(const Shape& shape) {
    const bool steady = !asked_ || shape == lastAsked_;
    lastAsked_ = shape;
    asked_ = true;
    return steady;
}

void ScreenCopy::keep(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape) {
    drop();
    copy_ = copy;
    owner_ = owner;
    shape_ = shape;
    if (copy_) {
        keptCopies().insert(this);
    }
}

void ScreenCopy::drop() {
    if (!copy_) {
        return;
    }
    SDL_DestroyTexture(copy_);
    copy_ = nullptr;
    owner_ = nullptr;
    shape_ = {};
    keptCopies().erase(this);
}

void ScreenCopy::releaseCopies(SDL_Renderer* renderer) {
    std::vector<ScreenCopy*> owned;
    for (ScreenCopy* copy : keptCopies()) {
        if (copy->owner_ == renderer) {
            owned.push_back(copy);
        }
    }
    for (ScreenCopy* copy : owned) {
        copy->drop();
    }
}

} // namespace engine
