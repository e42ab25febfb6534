/*
 * Checks how a scroll view turns drags, throws and direct calls into a content offset, which
 * touches it claims and how it clips its content. Offsets run negative: 0 shows the start of the
 * content and -200 its end. Time advances only by simulated frames, and the number of frames
 * between the last move and the release decides whether the drag ends as a throw or as a plain
 * release.
 */
#include "scene/ScrollView.h"
#include "scene/LayerColor.h"
#include "support/RunningScene.h"
#include "support/SoftwareScreen.h"

using engine::Point;
using engine::RefPtr;
using engine::ScrollView;

namespace {

// A 100 x 50 horizontal view on 300 x 50 of content: offsets from -200 to 0, bounce room 20 either side.
class ScrollViewTest : public RunningScene {
protected:
    void SetUp() override {
        RunningScene::SetUp();
        view_ = ScrollView::create({100, 50});
        view_->setDirection(ScrollView::Direction::Horizontal);
        view_->setContentSize({300, 50});
        scene_->addChild(view_);
    }

    // Down at the view's middle, one move per frame by step, then a pause long enough not to throw.
    void dragAndHold(Point step, int moves) {
        auto touch = down({50, 25});
        for (int i = 0; i < moves; ++i) {
            frames(1);
            move(touch, touch->getLocation() + step);
        }
        frames(10);
        up(touch);
    }

    RefPtr<ScrollView> view_;
};

TEST_F(ScrollViewTest, ContainerFollowsTheFingerAlongTheScrollAxisOnly) {
    // The lowest offset is view width less content width: 100 - 300 = -200.
    EXPECT_EQ(view_->minContainerOffset(), Point(-200, 0));
    auto touch = down({50, 25});
    // The finger moves by (-20, 15); the vertical part is dropped because the view scrolls
    // horizontally.
    move(touch, {30, 40});
    EXPECT_EQ(view_->getContentOffset(), Point(-20, 0));
    EXPECT_TRUE(view_->isTouchMoved());
    up(touch);
}

TEST_F(ScrollViewTest, DragStopsAtTheBounceRoomAndSpringsBackInsideOnRelease) {
    struct Case {
        const char* name;
        bool bounceable;
        Point step;
        float heldAt;
        float restsAt;
    };
    // Each case makes five moves. Five times 40 is 200, held at the bounce limit of 20; five times
    // -60 is -300, held at -200 - 20 = -220; five times -30 is -150, which is inside and stays.
    // Without bouncing the limit is the content's edge itself.
    const Case cases[] = {
        {"past the start", true, {40, 0}, 20, 0},
        {"past the end", true, {-60, 0}, -220, -200},
        {"past the start without bouncing", false, {40, 0}, 0, 0},
        {"inside", true, {-30, 0}, -150, -150},
    };
    for (const Case& c : cases) {
        // Every case starts from the content's beginning, since the one before may have left the
        // view at its end.
        view_->setContentOffset({0, 0});
        view_->setBounceable(c.bounceable);
        auto touch = down({50, 25});
        for (int i = 0; i < 5; ++i) {
            frames(1);
            move(touch, touch->getLocation() + c.step);
        }
        EXPECT_FLOAT_EQ(view_->getContentOffset().x, c.heldAt) << c.name;
        // Holding still lets the finger's speed die away; a release straight after the last move
        // would throw the content and the inside case would not rest at -150.
        frames(10);
        up(touch);
        // The small extra time makes sure that the last frame of the spring-back has run.
        seconds(ScrollView::kSpringBackSeconds + 0.05);
        EXPECT_FLOAT_EQ(view_->getContentOffset().x, c.restsAt) << c.name;
        EXPECT_FALSE(view_->isAnimatingOffset()) << c.name;
    }
}

TEST_F(ScrollViewTest, AThrowCoastsOnAndComesToRestInsideTheContent) {
    auto touch = down({50, 25});
    for (int i = 0; i < 3; ++i) {
        frames(1);
        move(touch, touch->getLocation() + Point(-30, 0));
    }
    // Only one frame passes between the last move and the release, so the drag still has speed.
    // The finger has carried the offset to 3 * -30 = -90 by then.
    frames(1);
    up(touch);
    frames(5);
    EXPECT_LT(view_->getContentOffset().x, -90) << "it goes on after the finger is lifted";
    seconds(3);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -200) << "thrown past the end, it comes back to the end";
}

TEST_F(ScrollViewTest, ContentOffsetIsSetAtOnceOrReachedAfterTheDuration) {
    view_->setContentOffsetInDuration({-150, 0}, 1.0f);
    seconds(0.5);
    EXPECT_TRUE(view_->isAnimatingOffset());
    EXPECT_GT(view_->numberOfRunningActions(), 0u) << "the view itself runs the slide";
    // Halfway in time, only the open range between start and target is checked, so the test does
    // not depend on the shape of the slide.
    EXPECT_LT(view_->getContentOffset().x, 0);
    EXPECT_GT(view_->getContentOffset().x, -150);
    seconds(0.5);
    EXPECT_EQ(view_->getContentOffset(), Point(-150, 0));
    EXPECT_FALSE(view_->isAnimatingOffset());

    // Set at once, even outside the content, and it stays there; a running slide stops.
    view_->setContentOffsetInDuration({0, 0}, 1.0f);
    // 60 lies beyond even the bounce room of 20, so this call does not clamp. The wait after it is
    // longer than the slide's one second: a slide still running would have pulled the offset to 0.
    view_->setContentOffset({60, 0});
    seconds(1.5);
    EXPECT_EQ(view_->getContentOffset(), Point(60, 0));
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheShownView) {
    struct Case {
        const char* name;
        Point at;
        bool visible;
        bool claimed;
    };
    // (99, 49) is one point inside the far corner and (101, 25) one point past the right edge. The
    // hidden case uses the middle, so only visibility can refuse it.
    for (const Case& c : {Case{"inside", {99, 49}, true, true}, Case{"outside", {101, 25}, true, false},
                          Case{"hidden", {50, 25}, false, false}}) {
        view_->setVisible(c.visible);
        engine::Touch touch(7, c.at);
        EXPECT_EQ(view_->onTouchBegan(&touch), c.claimed) << c.name;
        // Ended in every case, claimed or not, so that the view does not go on following a touch
        // object that dies with this iteration.
        view_->onTouchEnded(&touch);
    }
}

TEST_F(ScrollViewTest, DrawsTheContainerOnlyInsideTheView) {
    auto content = engine::LayerColor::create({255, 255, 255, 255}, 300, 50);
    view_->setContainer(content);
    // The view now covers x from 10 to 110 and y from 10 to 60. Its content would reach x = 310,
    // so the sample at x = 150 is dark only if the drawing is clipped.
    view_->setPosition(10, 10);
    SoftwareScreen screen(200, 80);
    screen.draw(*view_);
    const auto redAt = [&screen](float x, float yUp) { return screen.colourAt({x, yUp}).r; };
    EXPECT_EQ(redAt(50, 30), 255) << "inside the view";
    EXPECT_EQ(redAt(150, 30), 0) << "content right of the view is cut off";
    EXPECT_EQ(redAt(5, 5), 0) << "outside the view";
}

} // namespace
