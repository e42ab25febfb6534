/*
 * Opens the gate with a request that only counts, then drives it by taps, reading the right digits
 * from the gate itself. Six right digits let the request through once; a wrong digit, the close
 * button or the back key closes the gate with the count still 0. Other tests check that the gate
 * keeps touches from what lies under it, refuses a second opening and asks different sums.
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
public:
    void openGate() {
        ASSERT_TRUE(GrownUpGate::open([this] { ++requests; }));
        ASSERT_NE(GrownUpGate::current(), nullptr);
    }
    void tapKey(int digit) { driver().tap(centreOf(GrownUpGate::current()->key(digit))); }
    // Taps the first digits of the answer, as far as the place.
    void tapRightUpTo(size_t place) {
        const std::string keys = GrownUpGate::current()->answerKeys();
        for (size_t done = 0; done < place; ++done) {
            tapKey(keys[done] - '0');
        }
    }
    // A digit that is not the answer's digit at the place.
    static int wrongDigit(size_t place) {
        // The next digit, with 9 going round to 0, so the result is still a key and always differs
        // from the right one.
        return (GrownUpGate::current()->answerKeys()[place] - '0' + 1) % 10;
    }

    int requests = 0;
};

TEST_F(GateTest, TheRightAnswersLetTheRequestThroughOnce) {
    openGate();
    const GrownUpGate* gate = GrownUpGate::current();
    // Copied now, because the gate goes away with the last digit, and neither it nor the pointer
    // may be used after that.
    const std::string keys = gate->answerKeys();
    for (const GrownUpGate::Sum& sum : gate->sums()) {
        EXPECT_GE(sum.answer(), 100);
        EXPECT_LE(sum.answer(), 999) << "three digits to tap for each sum";
        EXPECT_TRUE(runningSceneShows(sum.text() + " = ???")) << sum.text();
    }
    ASSERT_EQ(keys.size(), 6u);
    // Stops before the last of the six digits, so the gate must still be open after each of these
    // five.
    for (size_t place = 0; place + 1 < keys.size(); ++place) {
        tapKey(keys[place] - '0');
        ASSERT_NE(GrownUpGate::current(), nullptr) << "after digit " << place;
    }
    // The first three keys answer the first sum: with the keys 123456 its line would now end in
    // 123.
    EXPECT_TRUE(runningSceneShows(gate->sums()[0].text() + " = " + keys.substr(0, 3)));
    EXPECT_EQ(requests, 0) << "five digits are not the answer";
    tapKey(keys.back() - '0');
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    driver().wait(0.5);
    // Asked again half a second later, so that a request repeated by a later frame would show.
    EXPECT_EQ(requests, 1);
}

// Random taps on the keys and home pass once in more than a million openings; a grown-up taps six digits.
TEST(GateChance, ARandomTapperPassesFewerThanOneOpeningInAMillion) {
    // Ten digit keys and home make eleven targets, and six right taps in a row then have a chance
    // of 1 in 11 to the sixth, about 5.6e-7, between the two bounds. With ten targets it would be
    // 1e-6, which this line refuses.
    EXPECT_LT(GrownUpGate::kRandomPassChance, 1e-6);
    EXPECT_GT(GrownUpGate::kRandomPassChance, 5e-7) << "six digits, not more, for the grown-up";
}

// Every way the child leaves the gate: it closes and nothing happens.
struct WayOut {
    const char* name;
    void (*leave)(GateTest&);
};

class GateWayOut : public GateTest, public ::testing::WithParamInterface<WayOut> {};

// A wrong digit at any place of either answer, after the right ones before it.
template <size_t Place> void wrongAt(GateTest& t) {
    // The place is a template argument because WayOut holds a plain function pointer, which can
    // carry no value of its own. Place 0 taps no right digit first, place 5 taps five.
    t.tapRightUpTo(Place);
    t.tapKey(GateTest::wrongDigit(Place));
}

TEST_P(GateWayOut, ClosesTheGateAndNothingHappens) {
    openGate();
    GetParam().leave(*this);
    driver().wait(0.2);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_EQ(requests, 0);
    // The menu below has its buttons and its back key again.
    driver().backKey();
    driver().wait(0.4);
    EXPECT_TRUE(runningSceneShows("Are you sure you want to quit the game?"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GateWayOut,
    ::testing::Values(
        WayOut{"Home", [](GateTest& t) { t.driver().tap(centreOf(GrownUpGate::current()->closeButton())); }},
        WayOut{"BackKey", [](GateTest& t) { t.driver().backKey(); }},
        WayOut{"HomeAfterTheFirstAnswer",
               [](GateTest& t) {
                   // Three right digits complete the first answer, so the child leaves between the
                   // two sums.
                   t.tapRightUpTo(3);
                   t.driver().tap(centreOf(GrownUpGate::current()->closeButton()));
               }},
        WayOut{"BackKeyBeforeTheLastDigit",
               [](GateTest& t) {
                   t.tapRightUpTo(5);
                   t.driver().backKey();
               }},
        WayOut{"WrongDigit1", wrongAt<0>}, WayOut{"WrongDigit2", wrongAt<1>},
        WayOut{"WrongDigit3", wrongAt<2>}, WayOut{"WrongDigit4", wrongAt<3>},
        WayOut{"WrongDigit5", wrongAt<4>}, WayOut{"WrongDigit6", wrongAt<5>}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(GateTest, TapsBesideTheKeysAndOnTheMenuBelowDoNothing) {
    openGate();
    // Counted with the gate already open, so a layer that the menu added on a tap would raise the
    // number.
    const size_t scenesBefore = engine::Director::getInstance()->getRunningScene()->getChildren().size();
    // On the play button under the gate, above the keys; and in a corner.
    for (const engine::Point beside : {engine::Point{512, 440}, engine::Point{5, 5}}) {
        for (int digit = 0; digit < GrownUpGate::kKeyCount; ++digit) {
            // A point on a key would enter a digit and could close the gate, so the test first
            // makes sure that neither point lies on one.
            ASSERT_FALSE(GrownUpGate::current()->key(digit)->worldBoundingBox().containsPoint(beside))
                << digit;
        }
        driver().tap(beside);
    }
    driver().wait(1.5);
    EXPECT_NE(GrownUpGate::current(), nullptr);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(runningSceneShows("MainMenu") || findInRunningScene("MainMenu") != nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().size(), scenesBefore);
}

TEST_F(GateTest, ASecondRequestWhileOpenIsRefused) {
    openGate();
    int second = 0;
    // Refused, not put off: answering the first gate afterwards runs its own request and not this
    // one.
    EXPECT_FALSE(GrownUpGate::open([&second] { ++second; }));
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GateTest, EachOpeningAsksAnotherSum) {
    std::set<std::string> answers;
    for (int opening = 0; opening < 6; ++opening) {
        openGate();
        answers.insert(GrownUpGate::current()->answerKeys());
        // The back key closes the gate without a request, and one frame must be enough, since
        // openGate fails while another gate is open.
        driver().backKey();
        driver().runFrames(1);
    }
    EXPECT_EQ(answers.size(), 6u);
}

TEST_F(GateTest, OverTheQuitDialogTheGateTakesTheTouches) {
    driver().backKey();
    driver().wait(0.4);
    openGate();
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_EQ(requests, 1);
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the dialog below took none of the taps";
}

} // namespace
