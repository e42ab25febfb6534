#pragma once

namespace engine {

// The game's side of the life cycle: what the platform calls at launch and when the app leaves or returns.
class Application {
public:
    virtual ~Application() = default;
    // The view's frame size is set before this is called.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window's close request or a quit key: true ends the game now, false when the game asks first.
    virtual bool applicationShouldQuit() { return true; }
};

} // namespace engine
