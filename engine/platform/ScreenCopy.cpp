/*
 * Stores one drawable's scaled and turned textures and tells whether one still shows a wanted
 * shape. Single copies go through find, worthCopying and keep; turns by slot are handed in through
 * keepTurn or ordered from a TurnMaker and collected by pickUpTurns. All of them end in hold and
 * drop, which own the textures and list the object in a shared set that releaseCopies searches by
 * renderer.
 */
#include "platform/ScreenCopy.h"

#include <SDL.h>

#include <algorithm>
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
    dropAll();
}

SDL_Texture* ScreenCopy::find(const Shape& shape) const {
    const Kept& kept = kindOf(shape);
    return shape == kept.shape ? kept.copy : nullptr;
}

// The first request of a kind is granted; later ones need the same shape twice running, so widths
// of 100, 101, 101 give true, false, true. Dropping a copy leaves lastAsked alone and does not
// restart this.
bool ScreenCopy::worthCopying(const Shape& shape) {
    Kept& kept = kindOf(shape);
    const bool steady = !kept.asked || shape == kept.lastAsked;
    kept.lastAsked = shape;
    kept.asked = true;
    return steady;
}

void ScreenCopy::keep(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape) {
    hold(kindOf(shape), copy, owner, shape);
}

namespace {

bool alikeButTheAngle(ScreenCopy::Shape one, const ScreenCopy::Shape& other) {
    one.degrees = other.degrees;
    return one == other;
}

} // namespace

SDL_Texture* ScreenCopy::findTurn(const Shape& shape, size_t slot) const {
    return slot < turns_.size() && alikeButTheAngle(turns_[slot].shape, shape) ? turns_[slot].copy : nullptr;
}

void ScreenCopy::keepTurn(SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape, size_t slot,
                          size_t slots) {
    if (maker_ && !alikeButTheAngle(ordered_.front(), shape)) {
        maker_.reset();
    }
    turns_.resize(std::max(turns_.size(), slots));
    for (Kept& kept : turns_) {
        if (kept.copy && !alikeButTheAngle(kept.shape, shape)) {
            drop(kept);
        }
    }
    hold(turns_[slot], copy, owner, shape);
}

// While a turn is kept or a maker exists, the first angle stays: after 7, a call with 9 still
// returns 7, so the slots go on standing for the same angles.
double ScreenCopy::turnPhase(double degrees) {
    if (!keepsAnyTurn()) {
        turnPhase_ = degrees;
    }
    return turnPhase_;
}

std::vector<SDL_Texture*> ScreenCopy::keptTurns() const {
    std::vector<SDL_Texture*> copies;
    for (const Kept& turn : turns_) {
        copies.push_back(turn.copy);
    }
    return copies;
}

void ScreenCopy::orderTurn(SDL_Texture* picture, uint32_t format, const Shape& shape, size_t slots,
                           const TurnMaker::Order& order) {
    if (maker_ && !alikeButTheAngle(ordered_.front(), shape)) {
        maker_.reset();
    }
    if (!maker_) {
        maker_ = TurnMaker::of(picture, format);
        // Filled throughout, so that front() can be compared with a new shape even before slot 0
        // is ordered.
        ordered_.assign(slots, shape);
    }
    if (maker_ && order.slot < ordered_.size()) {
        ordered_[order.slot] = shape;
        maker_->order(order);
    }
}

size_t ScreenCopy::turnsInMaking() const {
    return maker_ ? maker_->unfinished() : 0;
}

bool ScreenCopy::turnOrdered(const Shape& shape, size_t slot) const {
    return maker_ && alikeButTheAngle(ordered_.front(), shape) && maker_->ordered(slot);
}

void ScreenCopy::pickUpTurns(SDL_Renderer* owner, std::optional<size_t> waitFor) {
    if (!maker_) {
        return;
    }
    turns_.resize(std::max(turns_.size(), ordered_.size()));
    for (TurnMaker::Made& made : maker_->take(waitFor)) {
        hold(turns_[made.slot], uploadedCopy(owner, made.pixels), owner, ordered_[made.slot]);
    }
    if (maker_->unfinished() == 0) {
        maker_.reset();
    }
}

bool ScreenCopy::keepsAnyTurn() const {
    return maker_ || std::any_of(turns_.begin(), turns_.end(), [](const Kept& turn) { return turn.copy; });
}

void ScreenCopy::hold(Kept& kept, SDL_Texture* copy, SDL_Renderer* owner, const Shape& shape) {
    // Dropping comes before registering because it may take this object off the shared set. The
    // copy passed in must not be the one already held, which is destroyed here.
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
    if (!upright_.copy && !turned_.copy && !keepsAnyTurn()) {
        owner_ = nullptr;
        keptCopies().erase(this);
    }
}

void ScreenCopy::dropAll() {
    // The maker counts as a kept turn, so it has to go first for the drops below to clear the
    // owner and unlist this object.
    maker_.reset();
    drop(upright_);
    drop(turned_);
    for (Kept& turn : turns_) {
        drop(turn);
    }
}

void ScreenCopy::releaseCopies(SDL_Renderer* renderer) {
    // Gathered first, since dropAll erases from the set and would invalidate the iterator of a
    // loop running over it.
    std::vector<ScreenCopy*> owned;
    for (ScreenCopy* copy : keptCopies()) {
        if (copy->owner_ == renderer) {
            owned.push_back(copy);
        }
    }
    for (ScreenCopy* copy : owned) {
        copy->dropAll();
    }
}

} // namespace engine
