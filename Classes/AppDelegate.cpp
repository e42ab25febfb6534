#include "AppDelegate.h"

#include "DataContainer/DataContainer.h"
#include "Director.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "frame/GameExit.h"
#include "frame/GrownUpGate.h"
#include "frame/KeypadDispatchCenter.h"
#include "input/KeypadDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/View.h"
#include "platform/WallClock.h"
#include "scene/TextureCache.h"
#include "utils/QVVisibleRect.h"

using namespace namespaceQV;

namespace {
constexpr engine::Size kDesignSize{1024, 768};
// Relative asset names are tried at the root, then in these folders in this order.
constexpr const char* kSearchFolders[] = {
    "BMfont",      "bg",      "burshes", "cleaning",  "datas",        "dialog",
    "drying",      "fonts",   "BMfont",  "particles", "planting",     "select_figure",
    "select_game", "sorting", "sound",   "ui",        "washing_cars", "washing_clothes"};
} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setProjection2D();

    engine::View& view = director->getView();
    QVVisibleRect::setupVisibleRect(view.getFrameSize(), kDesignSize);
    view.setDesignResolutionSize(QVVisibleRect::getRealDesignSize());

    // Every back-key press goes to the hub; a second launch in the same process must not add it twice.
    director->getKeypadDispatcher().removeDelegate(KeypadDispatchCenter::getInstance());
    director->getKeypadDispatcher().addDelegate(KeypadDispatchCenter::getInstance());

    // The asset build draws every picture this many pixels per point, so sizes in points stay as designed.
    director->getTextureCache().setPictureContentScale(PETHOUSE_PICTURE_DENSITY);
    // A screen that shows fewer pixels a point holds them decoded at what it shows.
    director->getTextureCache().setScreenPixelsPerPoint(view.getScale());

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A second launch in the same process (tests) must not repeat the folders.
    files->clearSearchPaths();
    for (const char* folder : kSearchFolders) {
        files->addSearchPath(folder);
    }

    // Fresh sums at every launch, the same ones again in a run on a fixed clock.
    GrownUpGate::seedDraws(static_cast<uint64_t>(engine::wallClockNowMicroseconds()));
    if (startsMuted_) {
        SoundPlayer::getInstance()->silenceThisRun();
    }
    DataContainer::getInstance()->loadDatas();
    GameController::getInstance()->gotoloadingPage();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundPlayer::getInstance()->stopBackGroundMusic();
    SoundPlayer::getInstance()->stopAlleffect();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    SoundPlayer::getInstance()->resumeBackGroundMusic();
    SoundPlayer::getInstance()->resumeAllEffect();
}

bool AppDelegate::applicationShouldQuit() {
    return GameExit::quitRequested();
}
