#pragma once

#include "base/Geometry.h"

#include <string>

namespace engine {

class Application;

struct WindowOptions {
    Size size{1024, 768};
    bool fullscreen = false;
    // Full screen for good, and the mouse pointer hidden while fingers touch the screen.
    bool kiosk = false;
    // Where to write the shared libraries mapped once the first frame is presented; empty: nowhere.
    std::string firstFrameLibraries;
};

// Opens the window, launches the application and runs frames at the director's interval until the game
// ends or the window closes. Returns the process exit status.
int runInWindow(Application& application, const WindowOptions& options);

} // namespace engine
