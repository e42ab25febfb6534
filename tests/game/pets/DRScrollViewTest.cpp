/*
 * Drives a DRScrollView with simulated touches and checks which of them become taps on the nodes
 * in its container, which become scrolls, and what its delegate hears. The fixture puts a 300 x
 * 300 view into a running scene; tests add TapTargets to the container, send touches down, along
 * and up, and then read the counters. The view claims a touch inside its box and decides later
 * whether a node gets it, so a target's counters say nothing until the touch is over. Bounce
 * limits and the unsupported two-way direction are checked on the same fixture.
 */
#include "hub/DRScrollView.h"
#include "hub/DRScrollViewDelegate.h"
#include "hub/TouchNode.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "support/RunningScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::Point;
using engine::RefPtr;
using engine::Size;
using Direction = engine::ScrollView::Direction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using test_cases::PrintTo;

// An 80 x 80 touch node that claims the touches offered to it or not, and counts what it gets.
class TapTarget : public TouchNode {
public:
    // The answer to a touch is fixed here, so a test can put a refusing node in front of a
    // claiming one.
    static RefPtr<TapTarget> create(Point at, bool claims) {
        RefPtr<TapTarget> target(new TapTarget());
        target->init();
        target->setContentSize({80, 80});
        target->setPosition(at);
        target->claims_ = claims;
        return target;
    }
    // Counts the offer even when it is refused, which lets a test tell a node that was asked from
    // one that was passed over.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return claims_;
    }
    void onTouchEnded(engine::Touch*) override { ++ended; }

    int began = 0;
    int ended = 0;

private:
    bool claims_ = true;
};

// Writes the hooks down as text in the order they arrive, so one list comparison checks both order
// and positions.
class HookRecorder : public DRScrollViewDelegate {
public:
    void scrollViewTouchBegin(Point at) override { calls.push_back("begin " + text(at)); }
    void scrollViewWillScroll() override { calls.emplace_back("will scroll"); }
    void scrollViewTouchEnd(Point at) override { calls.push_back("end " + text(at)); }
    std::vector<std::string> calls;

private:
    // Drops fractions, so positions in the expected texts are whole points.
    static std::string text(Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

// A 300 x 300 view at the scene's corner over 600 x 600 of content, as the pet screen sets it up.
class ScrollViewScene : public RunningScene {
protected:
    void SetUp() override {
        RunningScene::SetUp();
        // The local reference owns the view until the scene takes it; the plain pointer kept in
        // the fixture is good for as long as the view stays in the scene.
        RefPtr<DRScrollView> made = DRScrollView::create({300, 300});
        view = made;
        view->setTouchPriority(-129);
        view->setDirection(Direction::Horizontal);
        view->setContentSize({600, 600});
        scene_->addChild(made);
    }

    // The container keeps the target alive; the returned pointer does not own it.
    TapTarget* addTarget(Point at, bool claims = true) {
        RefPtr<TapTarget> target = TapTarget::create(at, claims);
        view->getContainer()->addChild(target);
        return target.get();
    }
    // Down at the point, one move by the delta, up where the move ended.
    void press(Point at, Point delta) {
        RefPtr<engine::Touch> touch = down(at);
        move(touch, at + delta);
        up(touch);
    }

    DRScrollView* view = nullptr;
};

struct TapCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Direction direction;
    // From touch-down to release, made in a single move.
    Point moved;
    bool taps;
};

class TapDistance : public ScrollViewScene, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapDistance, OnlyMovementAlongTheAxisUnderTenPointsTaps) {
    view->setDirection(GetParam().direction);
    TapTarget* target = addTarget({150, 150});
    press({150, 150}, GetParam().moved);
    // Both counters depend on the outcome: the view hands nothing on at touch-down, so a finger
    // that moves ten points leaves began at 0 too.
    EXPECT_EQ(target->began, GetParam().taps ? 1 : 0);
    EXPECT_EQ(target->ended, GetParam().taps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, TapDistance,
                         ::testing::Values(TapCase{"Still", Direction::Horizontal, {0, 0}, true},
                                           TapCase{"RightNine", Direction::Horizontal, {9, 0}, true},
                                           TapCase{"LeftNine", Direction::Horizontal, {-9, 0}, true},
                                           TapCase{"RightTen", Direction::Horizontal, {10, 0}, false},
                                           TapCase{"LeftTen", Direction::Horizontal, {-10, 0}, false},
                                           TapCase{"AcrossTheRow", Direction::Horizontal, {0, 30}, true},
                                           TapCase{"UpNine", Direction::Vertical, {0, 9}, true},
                                           TapCase{"DownTen", Direction::Vertical, {0, -10}, false},
                                           TapCase{"AcrossTheColumn", Direction::Vertical, {30, 0}, true}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScrollViewScene, TapGoesToTheFirstTouchNodeUnderTheFingerThatClaimsIt) {
    // A plain sprite is no touch node, so the search has to pass over it although it lies under
    // the finger and was added first.
    RefPtr<engine::Sprite> plain = square(80, 80);
    plain->setPosition(150, 150);
    view->getContainer()->addChild(plain);
    TapTarget* refuser = addTarget({150, 150}, false);
    TapTarget* elsewhere = addTarget({400, 150});
    TapTarget* claimer = addTarget({160, 140});
    TapTarget* behind = addTarget({150, 150});

    // The content is scrolled: the finger's place is read in the container's space.
    view->setContentOffset({-100, 0});
    // With the content moved 100 to the left, x 60 on the screen is x 160 in the container, where
    // the refuser, the claimer and the node behind overlap. The search follows the order of adding
    // and stops at the first claim, so the node behind is not even asked.
    tap({60, 150});
    EXPECT_EQ(refuser->began, 1);
    EXPECT_EQ(refuser->ended, 0);
    EXPECT_EQ(claimer->began, 1);
    EXPECT_EQ(claimer->ended, 1);
    EXPECT_EQ(behind->began, 0);
    EXPECT_EQ(elsewhere->began, 0);
}

TEST_F(ScrollViewScene, CancelledTouchTapsNothing) {
    TapTarget* target = addTarget({150, 150});
    RefPtr<engine::Touch> touch = down({150, 150});
    // The finger never moved, so the cancel alone is what keeps this from being a tap.
    dispatcher().touchCancelled(touch);
    EXPECT_EQ(target->began, 0);
}

TEST_F(ScrollViewScene, DelegateHearsTheTouchBecomeAScrollAtFivePoints) {
    HookRecorder hooks;
    view->SetDRScrollViewDelegate(&hooks);
    RefPtr<engine::Touch> touch = down({150, 150});
    // Four points from the start is still no scroll; the fifth makes it one.
    move(touch, {154, 150});
    EXPECT_FALSE(view->isScrolled());
    move(touch, {155, 150});
    EXPECT_TRUE(view->isScrolled());
    // The finger is back within two points of its start, but the touch stays a scroll and the
    // delegate is told again. The end call carries the place of release.
    move(touch, {148, 150});
    up(touch);
    EXPECT_THAT(hooks.calls, ElementsAre("begin 150,150", "will scroll", "will scroll", "end 148,150"));

    // The next touch starts unscrolled; one outside the view is refused but still noted.
    hooks.calls.clear();
    RefPtr<engine::Touch> next = down({100, 100});
    EXPECT_FALSE(view->isScrolled());
    up(next);
    RefPtr<engine::Touch> outside = down({350, 100});
    // The start point is stored before the touch is refused, though the delegate hears neither a
    // begin nor an end for it.
    EXPECT_EQ(view->getTouchStartPoint(), Point(350, 100));
    up(outside);
    EXPECT_THAT(hooks.calls, ElementsAre("begin 100,100", "end 100,100"));
}

// Offered every touch it can see; claims none.
class Underneath : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++offered;
        return false;
    }
    int offered = 0;
};

TEST_F(ScrollViewScene, SwallowsTheTouchesInsideItsView) {
    Underneath underneath;
    // The view sits at priority -129 and is asked before this delegate at 0, so a touch reaches it
    // when the view has refused it.
    dispatcher().addTargetedDelegate(&underneath, 0, false);
    tap({150, 150});
    EXPECT_EQ(underneath.offered, 0);
    tap({350, 150});
    EXPECT_EQ(underneath.offered, 1);
    // The dispatcher holds a pointer to a local object, which must be taken out before the test
    // returns.
    dispatcher().removeDelegate(&underneath);
}

struct InsetCase {
    const char* name;
    Size content;
    // Lowest and highest content offsets the bounce may reach.
    Point lower;
    Point upper;
};

class BounceLimits : public ScrollViewScene, public ::testing::WithParamInterface<InsetCase> {};

// For the 300 x 300 view the margins are 60 sideways and 30 up and down. The upper limit is the
// margin itself; the lower one is view minus content minus margin, so content 600 wide gives 300 -
// 600 - 60 = -360. Content smaller than the view counts as being as large as the view, which
// leaves just -60 and -30.
TEST_P(BounceLimits, AFifthOfTheWidthSidewaysAndATenthOfTheHeightAtEitherEnd) {
    view->setContentSize(GetParam().content);
    EXPECT_EQ(view->getLowerBounceLimit(), GetParam().lower);
    EXPECT_EQ(view->getUpperBounceLimit(), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Contents, BounceLimits,
                         ::testing::Values(InsetCase{"Square", {600, 600}, {-360, -330}, {60, 30}},
                                           InsetCase{"WideRow", {900, 300}, {-660, -30}, {60, 30}},
                                           InsetCase{"SmallerThanTheView", {200, 100}, {-60, -30}, {60, 30}}),
                         [](const ::testing::TestParamInfo<InsetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScrollViewScene, ViewScrollingBothWaysLogsAnAssertionAndTapsNothing) {
    view->setDirection(Direction::Both);
    TapTarget* target = addTarget({150, 150});
    // Capturing starts after the direction is set, so the one message counted comes from the tap.
    // The assertion logs and lets the program run on.
    const LogCapture log;
    tap({150, 150});
    EXPECT_EQ(target->began, 0);
    EXPECT_EQ(log.count("assertion: DRScrollView supports only the horizontal and the vertical direction"),
              1);
}

} // namespace
