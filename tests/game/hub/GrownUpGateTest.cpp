/*
 * Opens the grown-up gate over the main menu, taps digits on its keypad and counts how often the
 * guarded request runs. The gate shows a sum with a two-digit answer; the right digits in order
 * run the callback once and close it, while a wrong digit, the close button or the back key closes
 * it without running it. Further tests cover stray taps, a second request while one is open,
 * changing sums and a gate above another dialog. Helpers look the gate up afresh through
 * current(), which is null once it has closed.
 */
#include "frame/GrownUpGate.h"
#include "Director.h"
#include "HubSession.h"
#include "frame/KeypadDispatchCenter.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/GateAnswer.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using test_cases::PrintTo;

class GateTest : public HubSession {
protected:
    // The assertions leave this helper alone, not the calling test, which goes on after a failed
    // opening.
    void openGate() {
        ASSERT_TRUE(GrownUpGate::open([this] { ++requests; }));
        ASSERT_NE(GrownUpGate::current(), nullptr);
    }
    void tapKey(int digit) { driver().tap(centreOf(GrownUpGate::current()->key(digit))); }
    // A digit that is not the answer's digit at the place.
    static int wrongDigit(int place) {
        // For the answer 47 and place 1 the right digit is 7 and the result 8; a right digit of 9
        // wraps round to 0, so the result is still a key.
        const char right = std::to_string(GrownUpGate::current()->answer())[place];
        return (right - '0' + 1) % 10;
    }

    int requests = 0;
};

TEST_F(GateTest, TheRightAnswerLetsTheRequestThroughOnce) {
    openGate();
    const GrownUpGate* gate = GrownUpGate::current();
    EXPECT_GE(gate->answer(), 10);
    EXPECT_LE(gate->answer(), 99) << "two digits to tap";
    EXPECT_TRUE(runningSceneShows(std::to_string(gate->firstNumber()) + " + " +
                                  std::to_string(gate->secondNumber()) + " = ??"));
    tapKey(std::to_string(gate->answer())[0] - '0');
    EXPECT_EQ(requests, 0) << "one digit is not the answer";
    // The gate pointer is used again for the second digit, so the gate must still be open here.
    // After that digit it has closed and the pointer is not touched any more.
    ASSERT_NE(GrownUpGate::current(), nullptr);
    tapKey(std::to_string(gate->answer())[1] - '0');
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    driver().wait(0.5);
    EXPECT_EQ(requests, 1);
}

// Every way the child leaves the gate: it closes and nothing happens.
struct WayOut {
    const char* name;
    void (*leave)(GateTest&);
};

class GateWayOut : public GateTest, public ::testing::WithParamInterface<WayOut> {
public:
    // Public because the lambdas of the table below stand outside the class and cannot reach the
    // protected helpers.
    void tapWrong(int place) { tapKey(wrongDigit(place)); }
};

TEST_P(GateWayOut, ClosesTheGateAndNothingHappens) {
    openGate();
    GetParam().leave(*this);
    driver().wait(0.2);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_EQ(requests, 0);
    // The menu below has its buttons and its back key again.
    driver().backKey();
    // The quit dialog needs this time to pop up. Its question proves that the key reached the menu
    // and not a leftover gate.
    driver().wait(0.4);
    EXPECT_TRUE(runningSceneShows("Are you sure you want to quit the game?"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GateWayOut,
    ::testing::Values(
        WayOut{"Home", [](GateTest& t) { t.driver().tap(centreOf(GrownUpGate::current()->closeButton())); }},
        WayOut{"BackKey", [](GateTest& t) { t.driver().backKey(); }},
        WayOut{"WrongFirstDigit", [](GateTest& t) { static_cast<GateWayOut&>(t).tapWrong(0); }},
        WayOut{"WrongSecondDigit",
               [](GateTest& t) {
                   const std::string answer = std::to_string(GrownUpGate::current()->answer());
                   t.driver().tap(centreOf(GrownUpGate::current()->key(answer[0] - '0')));
                   // The first digit was right, so the gate is still open and wrongDigit can read
                   // its answer: for 47 the taps are 4 and then 8.
                   static_cast<GateWayOut&>(t).tapWrong(1);
               }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(GateTest, TapsBesideTheKeysAndOnTheMenuBelowDoNothing) {
    openGate();
    // The child count shows whether a stray tap opened something more on the scene.
    const size_t scenesBefore = engine::Director::getInstance()->getRunningScene()->getChildren().size();
    driver().tap({512, 384}); // the play button under the gate
    driver().tap({5, 5});
    driver().wait(1.5);
    EXPECT_NE(GrownUpGate::current(), nullptr);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(runningSceneShows("MainMenu") || findInRunningScene("MainMenu") != nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().size(), scenesBefore);
}

TEST_F(GateTest, ASecondRequestWhileOpenIsRefused) {
    openGate();
    int second = 0;
    // The refused callback is dropped, so answering the gate runs the first one alone.
    EXPECT_FALSE(GrownUpGate::open([&second] { ++second; }));
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GateTest, EachOpeningAsksAnotherSum) {
    std::set<int> answers;
    for (int opening = 0; opening < 6; ++opening) {
        openGate();
        answers.insert(GrownUpGate::current()->answer());
        driver().backKey();
        // One frame lets the closed gate go; openGate asserts that the next opening is accepted,
        // and it is refused while a gate is open.
        driver().runFrames(1);
    }
    // Sums may repeat by chance: answers 31, 45, 31, 62, 80, 45 hold four different values and
    // still pass.
    EXPECT_GE(answers.size(), 4u);
}

TEST_F(GateTest, OverTheQuitDialogTheGateTakesTheTouches) {
    // From the menu the back key brings up the quit dialog, which is given time to pop up before
    // the gate opens over it.
    driver().backKey();
    driver().wait(0.4);
    openGate();
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_EQ(requests, 1);
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the dialog below took none of the taps";
}

} // namespace
