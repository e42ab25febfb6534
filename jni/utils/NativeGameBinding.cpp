// Binds the game to the host app when both live in the phone's native library.
#include "AppDelegate.h"
#include "Director.h"
#include "NotificationCenter.h"
#include "platform/View.h"
#include "scene/TextureCache.h"
#include "utils/JniHostServices.h"
#include "utils/SurfaceLifecycle.h"

namespace {

// Posted when the drawing context was made again, for whatever keeps its own drawing state.
constexpr const char* kComeToForeground = "ComeToForeground";

AppDelegate application;
JniHostServices hostServices;

void startGame(int widthPixels, int heightPixels) {
    engine::Director::getInstance()->getView().setFrameSize(
        {static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    application.applicationDidFinishLaunching();
}

void restoreDrawing() {
    engine::Director::getInstance()->getTextureCache().reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification(kComeToForeground);
}

// Runs while the library is loaded, before the host app can call in.
[[maybe_unused]] const bool bound = [] {
    HostServices::install(&hostServices);
    SurfaceLifecycle::setHooks(startGame, restoreDrawing);
    return true;
}();

} // namespace
