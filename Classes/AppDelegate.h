#pragma once

#include "platform/Application.h"

// The game's launch sequence and its answers to the app leaving and returning.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
