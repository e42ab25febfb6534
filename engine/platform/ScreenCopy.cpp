/*
 * Keeps up to two ready-made textures per object, one upright and one turned, and hands one back
 * only while the requested shape equals the stored one. Objects holding a texture are listed in a
 * file-wide set, which lets releaseCopies find those belonging to one renderer.
 */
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
    drop(upright_);
    drop(turned_);
}

SDL_Texture* ScreenCopy::find(const Shape& shape) const {
    const Kept& kept = kindOf(shape);
    return shape == kept.shape ? kept.copy : nullptr;
}

// The first request of a kind passes; later ones pass only when they repeat the request before.
// Shapes A, B, B give true, false, true.
bool ScreenCopy::worthCopying(const Shape& shape) {
    Kept& kept = kindOf(shape);
    const bool steady = !kept.asked || shape == kept.lastAsked;
    kept.lastAsked = shape;
    kept.asked = true;
    return steady;
}

void ScreenCopy::keep(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape) {
    Kept& kept = kindOf(shape);
    drop(kept);
    kept.copy = copy;
    kept.shape = shape;
    if (copy) {
        owner_ = owner;
        keptCopies().insert(this);
    }
}

void ScreenCopy::drop(Kept& kept) {
    if (kept.copy) {
        SDL_DestroyTexture(kept.copy);
    }
    kept.copy = nullptr;
    kept.shape = {};
    if (!upright_.copy && !turned_.copy) {
        owner_ = nullptr;
        keptCopies().erase(this);
    }
}

void ScreenCopy::releaseCopies(SDL_Renderer* renderer) {
    std::vector<ScreenCopy*> owned;
    for (ScreenCopy* copy : keptCopies()) {
        if (copy->owner_ == renderer) {
            owned.push_back(copy);
        }
    }
    // Walks a separate list because drop erases from the set, which would invalidate the loop
    // above.
    for (ScreenCopy* copy : owned) {
        copy->drop(copy->upright_);
        copy->drop(copy->turned_);
    }
}

} // namespace engine
