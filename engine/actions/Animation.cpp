/*
 * Collects the frames and timing that a playing action reads. Null frames are dropped on the way
 * in, so the frame count alone gives the length of a loop.
 */
#include "actions/Animation.h"

#include "scene/SpriteFrame.h"

namespace engine {

RefPtr<Animation> Animation::create() {
    return makeInitialised<Animation>();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frames_.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFileName(const std::string& assetName) {
    addSpriteFrame(SpriteFrame::create(assetName));
}

double Animation::getDuration() const {
    // 4 frames at 0.25 s give 1 s; no frames give 0.
    return static_cast<double>(delayPerUnit_) * static_cast<double>(frames_.size());
}

RefPtr<Animation> Animation::reverse() const {
    RefPtr<Animation> backwards = create();
    // The new list holds the same frame objects, not copies of them.
    backwards->frames_.assign(frames_.rbegin(), frames_.rend());
    backwards->delayPerUnit_ = delayPerUnit_;
    backwards->loops_ = loops_;
    backwards->restoreOriginalFrame_ = restoreOriginalFrame_;
    return backwards;
}

} // namespace engine
