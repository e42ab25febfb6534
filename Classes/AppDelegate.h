#pragma once

#include "platform/Application.h"

// The game's launch sequence and its answers to the app leaving and returning.
class AppDelegate : public engine::Application {
public:
    // Music and sound start off for this run; the stored switches stay as they are.
    void startMuted() { startsMuted_ = true; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    bool applicationShouldQuit() override;

private:
    bool startsMuted_ = false;
};
