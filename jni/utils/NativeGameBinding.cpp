// Binds the game to the host app when both live in the phone's native library.
#include "utils/JniHostServices.h"
#include "utils/PhoneGame.h"
#include "utils/SurfaceLifecycle.h"

namespace {

PhoneGame game;
JniHostServices hostServices;

// Runs while the library is loaded, before the host app can call in.
[[maybe_unused]] const bool bound = [] {
    HostServices::install(&hostServices);
    SurfaceLifecycle::install(&game);
    return true;
}();

} // namespace
