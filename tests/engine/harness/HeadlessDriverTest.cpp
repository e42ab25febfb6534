#include "harness/HeadlessDriver.h"
#include "platform/Application.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct LaunchCountingApp : engine::Application {
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

// Nothing could be drawn, dumped or screenshot: the game is not started and the driver says so.
TEST(HeadlessDriver, AFrameThatCannotBeMadeLaunchesNothing) {
    LaunchCountingApp app;
    const LogCapture log;
    const engine::HeadlessDriver driver(app, {-1, -1});
    EXPECT_FALSE(driver.launched());
    EXPECT_EQ(app.launches, 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"HeadlessDriver: cannot make a -1x-1 frame"});
}

} // namespace
