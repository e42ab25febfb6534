#pragma once

#include "base/Ref.h"
// Complete: the held frames are destroyed inline, in every file that includes this one.
#include "scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// The frames of a frame animation and how they play: seconds per frame, loops, and whether the picture shown
// before comes back when the animation ends or is stopped. Holds its frames.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    bool init() { return true; }

    // A null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of the asset; a picture that does not load adds no frame (the texture cache logs it).
    void addSpriteFrameWithFileName(const std::string& assetName);
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    [[nodiscard]] float getDelayPerUnit() const { return delayPerUnit_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    // Seconds of one loop.
    [[nodiscard]] double getDuration() const;

    // The same animation with its frames in the opposite order.
    [[nodiscard]] RefPtr<Animation> reverse() const;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
