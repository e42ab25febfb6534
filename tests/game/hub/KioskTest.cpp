#include "Director.h"
#include "GameController.h"
#include "HubSession.h"
#include "frame/GameExit.h"
#include "frame/GrownUpGate.h"
#include "support/GateAnswer.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_cases::PrintTo;

constexpr const char* kEndOfPlay = "void QVSystemFunction::endAnalytics()";
constexpr const char* kQuitQuestion = "Are you sure you want to quit the game?";

bool ended() {
    return engine::Director::getInstance()->isEnded();
}

// The game on its main menu, in kiosk mode or not; the mode is process-wide, so it is put back after.
class ExitSession : public HubSession {
public:
    explicit ExitSession(bool kiosk) { GameExit::setKiosk(kiosk); }
    ~ExitSession() override { GameExit::setKiosk(false); }
};

class KioskTest : public ExitSession {
public:
    KioskTest() : ExitSession(true) {}
};

// Every way a desktop asks a program to quit.
struct QuitAsk {
    const char* name;
    void (*ask)(engine::HeadlessDriver&);
};

const QuitAsk kQuitAsks[] = {
    {"CloseRequest", [](engine::HeadlessDriver& d) { d.closeRequest(); }},
    {"AltF4", [](engine::HeadlessDriver& d) { d.pressKey(SDLK_F4, KMOD_LALT); }},
    {"CtrlQ", [](engine::HeadlessDriver& d) { d.pressKey(SDLK_q, KMOD_LCTRL); }},
    {"CommandQ", [](engine::HeadlessDriver& d) { d.pressKey(SDLK_q, KMOD_LGUI); }},
};
// The back key, as the phone and the keyboard press it.
const QuitAsk kBackKeys[] = {
    {"Escape", [](engine::HeadlessDriver& d) { d.pressKey(SDLK_ESCAPE); }},
    {"BackKey", [](engine::HeadlessDriver& d) { d.backKey(); }},
};

std::string askName(const ::testing::TestParamInfo<QuitAsk>& info) {
    return info.param.name;
}

class KioskQuit : public KioskTest, public ::testing::WithParamInterface<QuitAsk> {};

TEST_P(KioskQuit, OpensTheGateAndTheGameEndsOnlyOnceItIsPassed) {
    const LogCapture log;
    GetParam().ask(driver());
    ASSERT_NE(GrownUpGate::current(), nullptr);
    EXPECT_FALSE(runningSceneShows(kQuitQuestion)) << "the gate asks, not the question a child can answer";
    driver().wait(2);
    EXPECT_FALSE(ended()) << "the game runs on behind the gate";
    EXPECT_EQ(log.count(kEndOfPlay), 0);
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_TRUE(ended());
    EXPECT_EQ(log.count(kEndOfPlay), 1);
}

INSTANTIATE_TEST_SUITE_P(Asks, KioskQuit, ::testing::ValuesIn(kQuitAsks), askName);
// On the main menu the back key goes straight to the gate too.
INSTANTIATE_TEST_SUITE_P(BackKeys, KioskQuit, ::testing::ValuesIn(kBackKeys), askName);

// While the gate stands, asking again keeps the same gate and its sums.
class KioskAskAgain : public KioskTest, public ::testing::WithParamInterface<QuitAsk> {};

TEST_P(KioskAskAgain, DuringTheGateKeepsTheSameGate) {
    driver().closeRequest();
    const GrownUpGate* gate = GrownUpGate::current();
    ASSERT_NE(gate, nullptr);
    const std::string keys = gate->answerKeys();
    GetParam().ask(driver());
    driver().wait(0.2);
    ASSERT_EQ(GrownUpGate::current(), gate);
    EXPECT_EQ(gate->answerKeys(), keys);
    EXPECT_FALSE(ended());
    ASSERT_TRUE(answerGrownUpGate(driver()));
    EXPECT_TRUE(ended());
}

INSTANTIATE_TEST_SUITE_P(Asks, KioskAskAgain, ::testing::ValuesIn(kQuitAsks), askName);

// Home or the back key inside the gate: it closes, the game runs on, and the next request asks again.
struct WayOut {
    const char* name;
    void (*leave)(engine::HeadlessDriver&);
};

class KioskGateLeft : public KioskTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(KioskGateLeft, LeavesTheGameRunning) {
    const LogCapture log;
    driver().closeRequest();
    ASSERT_NE(GrownUpGate::current(), nullptr);
    GetParam().leave(driver());
    driver().wait(1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_FALSE(ended());
    EXPECT_EQ(log.count(kEndOfPlay), 0);
    driver().closeRequest();
    EXPECT_NE(GrownUpGate::current(), nullptr);
    EXPECT_FALSE(ended());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KioskGateLeft,
    ::testing::Values(WayOut{"Home",
                             [](engine::HeadlessDriver& d) {
                                 d.tap(centreOf(GrownUpGate::current()->closeButton()));
                             }},
                      WayOut{"Escape", [](engine::HeadlessDriver& d) { d.pressKey(SDLK_ESCAPE); }},
                      WayOut{"BackKey", [](engine::HeadlessDriver& d) { d.backKey(); }}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// Without kiosk mode the desktop's ways out end the game at once (the back key asks the quit question).
class DesktopQuit : public ExitSession, public ::testing::WithParamInterface<QuitAsk> {
public:
    DesktopQuit() : ExitSession(false) {}
};

TEST_P(DesktopQuit, EndsAtOnce) {
    const LogCapture log;
    GetParam().ask(driver());
    EXPECT_TRUE(ended());
    EXPECT_EQ(log.count(kEndOfPlay), 1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Asks, DesktopQuit, ::testing::ValuesIn(kQuitAsks), askName);

TEST_F(KioskTest, TheBackKeyAwayFromTheMenuGoesBackAsEver) {
    GameController::getInstance()->gotoChooseRole(false);
    driver().wait(1.5);
    ASSERT_TRUE(runningSceneShows("bg/bg_select_figure.jpg"));
    driver().backKey();
    driver().wait(1);
    EXPECT_EQ(GrownUpGate::current(), nullptr);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(runningSceneShows("Do you want to start over?"));
}

} // namespace
