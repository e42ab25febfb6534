#include "WashSession.h"

#include "Director.h"

namespace {

using WashTiming = WashSession;

double now() {
    return engine::Director::getInstance()->getElapsedTime();
}

// The machine ticks every 0.05 s. Switched on, the drum starts at a hundredth of its speed and gains 5 % a
// tick: it is past twice its speed on the 109th tick. Foam shows on the 100th tick after that (tick 208,
// 10.4 s from switching on) and clean clothes on the 200th (tick 308, 15.4 s); then, off, the drum loses 10 %
// a tick and is still 59 ticks later (tick 367, 18.35 s). The first tick comes up to one tick after the tap.
TEST_F(WashTiming, FoamAndCleanClothesComeAtTheirTimesAfterSwitchingOn) {
    openWashing();
    ASSERT_TRUE(waitForClothes());
    sortAllClothes();
    loadAndOpenDrawer(WashClothes::kColouredLoadTag);
    pourIntoDrawer(WashClothes::kColouredDetergentTag);
    ASSERT_TRUE(waitUntilEnabled(wash()->getPowerItem()));
    tapOn(wash()->getPowerItem());
    driver().runFrames(1);
    ASSERT_TRUE(wash()->isWasherOn());
    const double on = now();

    struct Moment {
        const char* what;
        std::function<bool()> arrived;
        double expected;
    };
    const Moment moments[] = {
        {"foam", [] { return wash()->getWashState() == WashClothes::kWashFoamy; }, 10.4 - 0.05},
        {"clean", [] { return wash()->getWashState() == WashClothes::kWashClean; }, 15.4 - 0.05},
        {"door open on the still drum", [] { return item(WashClothes::kCleanColouredLoadTag) != nullptr; },
         18.35 - 0.05},
    };
    // Two ticks either way.
    constexpr double kWindow = 0.1;
    for (const Moment& moment : moments) {
        ASSERT_TRUE(waitFor(moment.arrived, 25)) << moment.what;
        EXPECT_NEAR(now() - on, moment.expected, kWindow) << moment.what;
    }
}

} // namespace
