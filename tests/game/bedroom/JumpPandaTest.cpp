/*
 * Plays the jump game with simulated touches and frames and checks its countdown, skulls, bounce,
 * drag limits, pauses and both endings. The main fixture opens the game from the bedroom and waits
 * until the hint has gone, so its tests begin before the panda falls. Most tests then move the
 * trampoline through one held finger, or set up the panda and a skull directly, and read the
 * outcome from the overlay's picture. Pointers to the layer and its items come from the running
 * scene, so they are looked up again after a scene change.
 */
#include "BedroomSession.h"

#include "support/CasePrinters.h"

#include "frame/WellDoneLayer.h"
#include "jump/PandaItem.h"
#include "jump/SkullItem.h"
#include "utils/QVVisibleRect.h"

#include "NotificationCenter.h"
#include "scene/Label.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using engine::Director;
using engine::Point;
using namespaceQV::QVVisibleRect;
using ::testing::Contains;
using ::testing::StartsWith;

namespace {

using test_cases::PrintTo;

// Starts its tests on a jump game whose hint has already closed. The finger it keeps is shared by
// the helpers, so grab() has to come before slide(), which moves that same finger.
class JumpPandaTest : public BedroomSession {
protected:
    void SetUp() override {
        openJump();
        ASSERT_TRUE(waitFor([] { return !findInRunningScene("TipLayer"); }, 4)) << "the hint has gone";
    }

    // Picks the skulls out of the layer's children by their type, in child order, which is why
    // tests take back() right after addSkull() to get the new one. The pointers don't own
    // anything: a skull that leaves the screen drops out of the children, so the list is fetched
    // anew after frames have run.
    static std::vector<SkullItem*> skulls() {
        std::vector<SkullItem*> found;
        for (const auto& child : jump()->getChildren()) {
            if (auto* skull = dynamic_cast<SkullItem*>(child.get())) {
                found.push_back(skull);
            }
        }
        return found;
    }
    // The result overlay's verdict picture, or nothing without an overlay.
    static std::string result() {
        // Three outcomes are kept apart: an empty string without an overlay, the path of the
        // verdict picture found in it, or a sentence that makes a failed comparison readable when
        // the overlay holds neither picture.
        engine::Node* overlay = findInRunningScene("WellDoneLayer");
        for (const char* verdict : {"ui/prompt/well_done.png", "ui/prompt/failed.png"}) {
            if (overlay && showing(*overlay, verdict)) {
                return verdict;
            }
        }
        return overlay ? "an overlay without its verdict" : "";
    }
    // Searches depth first, the node itself before its children, and stops at the first match, so
    // the verdict is found however deeply the overlay nests it.
    static bool showing(const engine::Node& node, const std::string& picture) {
        if (node.pictureName() == picture) {
            return true;
        }
        const auto& children = node.getChildren();
        return std::any_of(children.begin(), children.end(),
                           [&](const auto& c) { return showing(*c, picture); });
    }
    // The finger goes down on the trampoline and stays there.
    void grab() {
        // The touch point is remembered because later moves are relative to it. The frame lets the
        // touch take effect before the first slide.
        finger = centreOf(jump()->getTrampoline());
        driver().touchDown(finger);
        driver().runFrames(1);
    }
    // Slides the held trampoline by dx; one frame.
    void slide(float dx) {
        // The finger moves on even if the trampoline refuses the drag, so a refused slide has to
        // be taken back with the opposite dx before the next one can be measured.
        finger = finger + Point(dx, 0);
        driver().touchMove(finger);
    }
    // Where the trampoline should stand: under the panda, unless a skull would fall onto its bed while the
    // panda is still high up or on its way up; then as near the panda as keeps every skull off the bed.
    static float steer() {
        const PandaItem* panda = jump()->getPanda();
        const float top = jump()->getTrampoline()->getPositionY();
        // Staying 2 points inside both screen edges keeps the target within the range where a drag
        // is accepted.
        const float left = QVVisibleRect::getOriginalPoint().x + 2;
        const float right = QVVisibleRect::getPointOfSceneRightBottom().x - 2;
        // A negative speed means falling. With the trampoline at height 100, landing begins once
        // the feet are below 220; from then on the skulls are ignored, because missing the panda
        // would lose the game anyway.
        const bool landing = panda->getVerticalSpeed() < 0 && panda->footPoint().y < top + 120;
        std::vector<float> skullsAbove;
        for (const SkullItem* skull : skulls()) {
            // A skull more than 10 points below the bed's height has already passed it and no
            // longer restricts where the trampoline may stand.
            if (skull->getPositionY() > top - JumpPanda::kBedBelowTop - 10) {
                skullsAbove.push_back(skull->getPositionX());
            }
        }
        // A position counts as clear only if it is more than 185 points from each skull still
        // above. The candidates lie 190 points to either side of a skull, so they pass this check
        // for that skull with 5 points to spare.
        const auto clear = [&](float x) {
            return std::all_of(skullsAbove.begin(), skullsAbove.end(),
                               [x](float s) { return std::abs(s - x) > 185; });
        };
        std::vector<float> candidates{panda->getPositionX()};
        for (float s : skullsAbove) {
            candidates.push_back(s - 190);
            candidates.push_back(s + 190);
        }
        // The clamped panda position is also the fallback when no candidate is clear.
        float best = std::clamp(panda->getPositionX(), left, right);
        if (landing) {
            return best;
        }
        // The nearest clear candidate wins. With the panda at 500 and one skull at 450, standing
        // at 500 is only 50 away and fails; 260 and 640 are both clear, and 640 is taken because
        // it is 140 from the panda instead of 240.
        float bestDistance = 1e9f;
        for (float c : candidates) {
            // Clamping comes before the clear check, since pulling a candidate back from the edge
            // can bring it too close to a skull.
            c = std::clamp(c, left, right);
            if (clear(c) && std::abs(c - panda->getPositionX()) < bestDistance) {
                best = c;
                bestDistance = std::abs(c - panda->getPositionX());
            }
        }
        return best;
    }
    // Plays until the overlay, the trampoline steered every frame.
    void playSteering() {
        grab();
        // The limit of 60 * 30 = 1800 rounds ends the loop even if no overlay appears; the
        // caller's check of the result then fails instead of the test hanging.
        for (int frame = 0; frame < 60 * 30 && !overlayShown(); ++frame) {
            // steer() gives an absolute position while slide() wants a distance, hence the
            // subtraction of where the trampoline stands now.
            slide(steer() - jump()->getTrampoline()->getPositionX());
        }
        driver().touchUp(finger);
        driver().runFrames(1);
    }
    // Where the held finger was last sent, in the same coordinates as the touches.
    Point finger;
};

// Leaves out the wait for the hint, because its test measures the delay from the moment the
// trampoline first answers.
class JumpStart : public BedroomSession {};

TEST_F(JumpStart, ThePandaWaitsAboveTheTopUntilFourSecondsAfterTheHint) {
    openJump();
    ASSERT_NE(findInRunningScene("TipLayer"), nullptr) << "the hint comes with the trampoline's first touch";
    PandaItem* panda = jump()->getPanda();
    const Point start = panda->getPosition();
    EXPECT_GT(start.y, QVVisibleRect::getPointOfSceneLeftUp().y);
    EXPECT_EQ(jump()->getTimerLabel()->getString(), "00:20");
    // The two waits bracket the start: at 3.9 seconds the panda and the countdown must be
    // untouched, and at 4.1 the panda must have moved down.
    driver().wait(3.9);
    EXPECT_EQ(panda->getPosition(), start);
    EXPECT_EQ(jump()->getTimerLabel()->getString(), "00:20");
    driver().wait(0.2);
    EXPECT_LT(panda->getPositionY(), start.y) << "falling";
}

TEST_F(JumpPandaTest, TheCountdownShowsTwoDigitsAndBringsSkullsAtSixteenTwelveEightAndFour) {
    // The countdown's own ticks, thirty a second, before the game has started.
    std::vector<std::string> shown;
    // The seconds left at the moment the number of skulls changed. A skull disappearing would be
    // recorded too and would break the expected list.
    std::vector<int> skullsAt;
    size_t skullCount = skulls().size();
    // 30 * 19 = 570 ticks are 19 seconds, so the last text in the list is 00:01. No frames are run
    // in between, so only these direct calls advance the countdown.
    for (int tick = 0; tick < 30 * 19; ++tick) {
        jump()->updatePos(JumpPanda::kTickInterval);
        if (shown.empty() || shown.back() != jump()->getTimerLabel()->getString()) {
            shown.push_back(jump()->getTimerLabel()->getString());
        }
        if (skulls().size() != skullCount) {
            skullsAt.push_back(jump()->getSecondsLeft());
            skullCount = skulls().size();
        }
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("00:20", "00:19", "00:18", "00:17", "00:16", "00:15", "00:14",
                                              "00:13", "00:12", "00:11", "00:10", "00:09", "00:08", "00:07",
                                              "00:06", "00:05", "00:04", "00:03", "00:02", "00:01"));
    EXPECT_THAT(skullsAt, ::testing::ElementsAre(16, 12, 8, 4));
    EXPECT_FALSE(overlayShown());
    // The remaining 30 ticks bring the total to 600, the full 20 seconds, and end the game as won.
    // Zero is a multiple of four like 16, 12, 8 and 4, so the missing skull is checked separately.
    for (int tick = 0; tick < 30; ++tick) {
        jump()->updatePos(JumpPanda::kTickInterval);
    }
    EXPECT_EQ(jump()->getTimerLabel()->getString(), "00:00");
    EXPECT_EQ(skulls().size(), skullCount) << "none at 0";
    EXPECT_TRUE(jump()->getGameFinished());
    driver().runFrames(1);
    EXPECT_EQ(result(), "ui/prompt/well_done.png");
    // Calling the failure after the win checks that a late loss can't replace the verdict already
    // shown.
    jump()->jumpFailed();
    EXPECT_EQ(result(), "ui/prompt/well_done.png") << "a failure with no seconds left changes nothing";
}

TEST_F(JumpPandaTest, SteeredUnderThePandaEveryFrameTheGameIsWon) {
    playSteering();
    EXPECT_EQ(result(), "ui/prompt/well_done.png") << jump()->getSecondsLeft() << " seconds were left";
    EXPECT_EQ(jump()->getSecondsLeft(), 0);
    EXPECT_THAT(soundCalls(), Contains(StartsWith("play sound/jump.mp3")));
}

TEST_F(JumpPandaTest, APandaPastTheTrampolineLoses) {
    // Nobody touches the trampoline, so the panda drops past it. Seconds still on the clock show
    // that the fall ended the game and not the countdown.
    ASSERT_TRUE(waitFor([] { return overlayShown(); }, 10));
    EXPECT_EQ(result(), "ui/prompt/failed.png");
    EXPECT_GT(jump()->getSecondsLeft(), 0);
    EXPECT_LT(jump()->getPanda()->getPositionY(), jump()->getPanda()->getFailLine() + 100);
    const Point stopped = jump()->getPanda()->getPosition();
    driver().wait(1);
    EXPECT_EQ(jump()->getPanda()->getPosition(), stopped) << "the panda stops with the game";
}

TEST_F(JumpPandaTest, ASkullInTheBedLosesEvenWithThePandaFarAway) {
    grab();
    // The bed's rect is read only after a drag, and its width is checked first, because an empty
    // rect would make the skull's position below meaningless.
    slide(10);
    const engine::Rect bed = jump()->getPandaRect();
    ASSERT_GT(bed.size.width, 0);
    jump()->addSkull(true);
    SkullItem* skull = skulls().back();
    // This overrides the place addSkull() chose: centred over the bed and 30 points above its top
    // edge, so the skull can only fall in.
    skull->setPosition(bed.getMidX(), bed.getMaxY() + 30);
    skull->setRotation(0);
    ASSERT_TRUE(waitFor([] { return overlayShown(); }, 2));
    EXPECT_EQ(result(), "ui/prompt/failed.png");
    EXPECT_THAT(soundCalls(), Contains(StartsWith("play sound/evil_smile.mp3")));
}

TEST_F(JumpPandaTest, ASkullBesideTheBedGoesOnceBelowTheScreen) {
    jump()->addSkull(false);
    SkullItem* skull = skulls().back();
    // The trampoline still stands in the middle of the screen, so a skull 30 points from the left
    // edge misses its bed. The pointer isn't used after the wait, since the skull is removed by
    // then.
    skull->setPositionX(QVVisibleRect::getOriginalPoint().x + 30);
    ASSERT_TRUE(waitFor([] { return skulls().empty(); }, 5));
    EXPECT_FALSE(overlayShown());
}

TEST_F(JumpPandaTest, ARisingPandaPassesThroughTheBed) {
    grab();
    slide(10);
    PandaItem* panda = jump()->getPanda();
    const engine::Rect bed = jump()->getPandaRect();
    // Half the panda's height above the bed's middle puts its feet inside the bed, so only the
    // upward speed can keep it from bouncing.
    panda->setPosition(bed.getMidX(), bed.getMidY() + panda->getContentSize().height * 0.5f);
    panda->setVerticalSpeed(200);
    panda->setAngle(0);
    // Starts the panda's movement at once instead of waiting for the game's own start.
    panda->startUpdate();
    driver().runFrames(1);
    EXPECT_GT(panda->getVerticalSpeed(), 0);
    EXPECT_LT(panda->getVerticalSpeed(), 200) << "slowing down, not bounced";
    panda->setVerticalSpeed(-200);
    // At a speed of -200 a thirtieth of a second covers about 6.7 points, so the panda begins that
    // much higher and its feet reach the bed's middle with the next step. The bounce is expected
    // near 2 * 200 = 400, and 390 leaves a small margin.
    panda->setPosition(bed.getMidX(), bed.getMidY() + panda->getContentSize().height * 0.5f + 200.0f / 30);
    driver().runFrames(1);
    EXPECT_GT(panda->getVerticalSpeed(), 390) << "a falling panda bounces with twice its speed";
    EXPECT_EQ(jump()->getTrampoline()->pictureName(), "sorting/jump/jump_2.png");
    driver().wait(0.25);
    EXPECT_EQ(jump()->getTrampoline()->pictureName(), "sorting/jump/jump_1.png");
}

TEST_F(JumpPandaTest, ADragTakingTheTrampolinePastAnEdgeIsIgnored) {
    MovableItem* bed = jump()->getTrampoline();
    const float y = bed->getPositionY();
    grab();
    // Both directions are tried from the same spot. Sliding back by -dx returns the finger to
    // where it was, so the later slide of -100 is measured from the screen's middle.
    for (float dx : {-5000.0f, 5000.0f}) {
        const float before = bed->getPositionX();
        slide(dx);
        EXPECT_EQ(bed->getPositionX(), before) << dx;
        slide(-dx);
    }
    slide(-100);
    EXPECT_FLOAT_EQ(bed->getPositionX(), QVVisibleRect::getCenterOfScene().x - 100);
    EXPECT_EQ(bed->getPositionY(), y);
    // The area that catches the panda begins 30 points inside the trampoline's left edge and has
    // to follow the drag.
    EXPECT_FLOAT_EQ(jump()->getPandaRect().getMinX(),
                    bed->getPositionX() - bed->getContentSize().width * 0.5f + 30);
}

TEST_F(JumpPandaTest, TheHomeButtonPausesEverythingAndNoResumesIt) {
    PandaItem* panda = jump()->getPanda();
    // A speed below the starting one proves that the panda is already falling; otherwise standing
    // still during the dialog would prove nothing.
    ASSERT_TRUE(waitFor([panda] { return panda->getVerticalSpeed() < PandaItem::kStartSpeed; }, 3))
        << "falling";
    driver().tap(centreOf(jump()->getShownButton(GameLayerBase::kHomeTag)));
    driver().runFrames(1);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    const Point held = panda->getPosition();
    const int seconds = jump()->getSecondsLeft();
    driver().wait(2);
    EXPECT_EQ(panda->getPosition(), held);
    EXPECT_EQ(jump()->getSecondsLeft(), seconds);
    // The dialog's answer is given directly: false is No and resumes the game, true is Yes and
    // starts over.
    jump()->onClickTheconfirmButton(false);
    driver().wait(0.2);
    EXPECT_NE(panda->getPosition(), held);
}

TEST_F(JumpPandaTest, TheBackKeyPausesUntilItsDialogIsClosedWithTheBackKey) {
    PandaItem* panda = jump()->getPanda();
    ASSERT_TRUE(waitFor([panda] { return panda->getVerticalSpeed() < PandaItem::kStartSpeed; }, 3))
        << "falling";
    driver().backKey();
    driver().runFrames(1);
    const Point held = panda->getPosition();
    driver().wait(1);
    EXPECT_EQ(panda->getPosition(), held);
    // The same key opens the dialog and closes it, and closing it has to set the panda moving
    // again.
    driver().backKey();
    driver().wait(0.5);
    EXPECT_EQ(findInRunningScene("MyDialog"), nullptr);
    EXPECT_NE(panda->getPosition(), held);
}

TEST_F(JumpPandaTest, YesToStartingOverMidJumpLeavesNoSceneBeneathTheMenu) {
    ASSERT_TRUE(waitFor([] { return jump()->getPanda()->getVerticalSpeed() < PandaItem::kStartSpeed; }, 3));
    driver().tap(centreOf(jump()->getShownButton(GameLayerBase::kHomeTag)));
    driver().runFrames(1);
    jump()->onClickTheconfirmButton(true);
    driver().wait(1);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    // The jump game lies over the bedroom, so two scenes are on the stack before the answer. A
    // single one afterwards means that both have gone.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

TEST_F(JumpPandaTest, TheBackgroundTripMidJumpLetsTheGameGoOn) {
    ASSERT_TRUE(waitFor([] { return jump()->getPanda()->getVerticalSpeed() < PandaItem::kStartSpeed; }, 3));
    driver().enterBackground();
    driver().wait(1);
    driver().enterForeground();
    // With the trampoline untouched the panda is bound to fall past it, so the lost game's overlay
    // shows that play went on after the return.
    ASSERT_TRUE(waitFor([] { return overlayShown(); }, 10));
    EXPECT_EQ(result(), "ui/prompt/failed.png");
}

// One way for the game to end. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct Ending {
    const char* name;
    bool win;
};

// Runs the same reset once after a win and once after a loss, on top of the usual opened game.
class ResetFromTheOverlay : public JumpPandaTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ResetFromTheOverlay, ReplacesTheGameByAFreshOne) {
    // Kept to compare with the game found after the reset; it isn't used as an object from then
    // on.
    JumpPanda* first = jump();
    if (GetParam().win) {
        // Winning is reached by running the countdown out without frames, so neither panda nor
        // skull can end the game first.
        while (!first->getGameFinished()) {
            first->updatePos(JumpPanda::kTickInterval);
        }
    } else {
        first->jumpFailed();
    }
    driver().wait(1.5);
    ASSERT_TRUE(overlayShown());
    auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
    driver().tap(centreOf(overlay->getResetItem()));
    driver().wait(1);
    ASSERT_NE(jump(), nullptr);
    EXPECT_NE(jump(), first);
    EXPECT_FALSE(overlayShown());
    // The bedroom and one game. A reset that pushed the new game on top of the old one would give
    // three.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u) << "still over the bedroom";
    EXPECT_EQ(jump()->getTimerLabel()->getString(), "00:20");
    driver().tap(centreOf(jump()->getShownButton(GameLayerBase::kNextTag)));
    driver().wait(1);
    EXPECT_NE(room(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Endings, ResetFromTheOverlay,
                         ::testing::Values(Ending{"Won", true}, Ending{"Lost", false}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             // The results read
                             // Endings/ResetFromTheOverlay.ReplacesTheGameByAFreshOne/Won and the
                             // same with Lost.
                             return std::string(info.param.name);
                         });

} // namespace
