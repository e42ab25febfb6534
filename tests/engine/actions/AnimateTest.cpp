/*
 * Checks which picture a sprite shows while an animation runs, after it ends and after it is
 * stopped. The fixture turns the displayed frame into a number, so the tests can compare timing as
 * plain indices. With three frames of 0.1 seconds, one pass lasts 0.3 seconds.
 */
#include "ActionTestSupport.h"
#include "actions/Actions.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"

#include <climits>
#include <vector>

using namespace engine;

namespace {

// A sprite showing its own picture, and an animation of three one-pixel frames of another picture.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // These 64 bytes cover both textures, which need 16 and 12 bytes at four bytes per pixel.
        const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        sprite = Sprite::createWithTexture(Texture::createWithPixels(2, 2, pixels.data()));
        const RefPtr<Texture> strip = Texture::createWithPixels(3, 1, pixels.data());
        animation = Animation::create();
        for (int i = 0; i < 3; ++i) {
            frames.push_back(SpriteFrame::create(strip, Rect(static_cast<float>(i), 0, 1, 1)));
            animation->addSpriteFrame(frames.back());
        }
        animation->setDelayPerUnit(0.1f);
        // Taken before any animation runs, as it is what a restored sprite is compared with.
        original = sprite->displayFrame();
    }

    void runOnSprite(Action* action) { manager().addAction(action, sprite.get(), false); }
    // Index of the frame shown, -1 for the sprite's own picture, -2 for anything else.
    [[nodiscard]] int shown() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) {
                return static_cast<int>(i);
            }
        }
        return sprite->isFrameDisplayed(original) ? -1 : -2;
    }

    RefPtr<Sprite> sprite;
    RefPtr<Animation> animation;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> original;
};

// Steps of 0.05 read the frame at each switch and halfway between: 0.05 shows frame 0, 0.10 frame
// 1 and 0.20 frame 2, which is still shown at 0.40, after the end. The content size follows the
// frame, from 2 by 2 to 1 by 1.
TEST_F(AnimateTest, FramesSwitchAtTheirMomentsAndTheLastStaysByDefault) {
    runOnSprite(Animate::create(animation));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        advance(0.05f);
        seen.push_back(shown());
        advance(0.05f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
}

// The first part lets the animation run out, at 0.35 of 0.3 seconds. The second stops an endless
// one midway: four steps of 0.1 are one pass plus 0.1, so frame 1 is showing when the stop has to
// restore the picture.
TEST_F(AnimateTest, RestoringAnimationPutsTheOriginalPictureBackWhenFinishedOrStopped) {
    animation->setRestoreOriginalFrame(true);
    runOnSprite(Animate::create(animation));
    advance(0.25f);
    EXPECT_EQ(shown(), 2);
    advance(0.1f);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));

    const RefPtr<Action> endless = RepeatForever::create(Animate::create(animation));
    runOnSprite(endless);
    advance(0.1f, 4);
    EXPECT_EQ(shown(), 1);
    sprite->stopAction(endless);
    EXPECT_EQ(shown(), -1);
}

// Two loops last 0.6 seconds: 0.4 lies 0.1 into the second pass, at frame 1, and 0.7 is past the
// end. With the huge count, 3600 steps make 60 seconds, exactly 200 passes, so frame 0 is due
// again and the action must still be running.
TEST_F(AnimateTest, LoopsRepeatTheFramesAndAHugeLoopCountKeepsPlaying) {
    animation->setLoops(2);
    runOnSprite(Animate::create(animation));
    advance(0.1f, 4);
    EXPECT_EQ(shown(), 1);
    advance(0.1f, 3);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(sprite.get()), 0u);

    animation->setLoops(UINT_MAX);
    runOnSprite(Animate::create(animation));
    advance(1.0f / 60, 60 * 60);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(sprite.get()), 1u);
}

// A picture that does not load adds no frame, and running the resulting empty animation must leave
// the sprite's own picture alone.
TEST_F(AnimateTest, FramesFromMissingPicturesAreLeftOut) {
    const RefPtr<Animation> empty = Animation::create();
    empty->addSpriteFrameWithFileName("no/such/picture.png");
    EXPECT_TRUE(empty->getFrames().empty());
    runOnSprite(Animate::create(empty));
    advance(0.1f);
    EXPECT_EQ(shown(), -1);
}

// The plain node has no picture to switch, yet the action still runs for its full 0.3 seconds, so
// a sequence around it would keep its timing.
TEST_F(AnimateTest, OnANodeThatIsNoSpriteItOnlyTakesItsTime) {
    run(Animate::create(animation));
    advance(0.1f, 2);
    EXPECT_EQ(running(), 1u);
    advance(0.1f);
    EXPECT_EQ(running(), 0u);
}

} // namespace
