/*
 * Shows the splash and hands over to the main menu once its minimum time has passed and no assets
 * are pending. init builds the picture and starts a one-shot timer; when that fires, the assets
 * are checked, and a repeating check starts only if some are still on their way. Both paths end in
 * _toMain.
 */
#include "LoadingLayer.h"

#include "GameController.h"
#include "actions/Actions.h"
#include "platform/AssetArrival.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVSystemFunction.h"
#include "utils/QVVisibleRect.h"

using namespace namespaceQV;

namespace {
constexpr engine::Color4 kSplashBlue{0x55, 0xB2, 0xF5, 0xFF};
constexpr float kSplashSide = 2000;
constexpr float kSplashSeconds = 0.5f;
// How often a splash that has shown long enough looks whether the assets are all in.
constexpr float kArrivalCheckSeconds = 0.1f;
} // namespace

engine::RefPtr<engine::Scene> LoadingLayer::scene() {
    return NodeHelper::sceneWith(create());
}

engine::RefPtr<LoadingLayer> LoadingLayer::create() {
    return engine::makeInitialised<LoadingLayer>();
}

bool LoadingLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::RefPtr<engine::LayerColor> background =
        engine::LayerColor::create(kSplashBlue, kSplashSide, kSplashSide);
    QVVisibleRect::setPosition(background, 0, 0, false, true, true, false);
    addChild(background);

    engine::RefPtr<engine::Sprite> logo = engine::Sprite::create("logo_android.png");
    addChild(logo, 0, 0);
    logo->setPosition(QVVisibleRect::getCenterOfScene());

    scheduleOnce(
        "to-main", [this](float) { toMainOnceAssetsArrived(); }, kSplashSeconds);
    return true;
}

void LoadingLayer::toMainOnceAssetsArrived() {
    if (!engine::assetsPending()) {
        _toMain();
        return;
    }
    // Reached at most once per one-shot timer; from here the question is asked again every tenth
    // of a second, with no upper limit on the wait.
    schedule(
        "await-assets",
        [this](float) {
            if (!engine::assetsPending()) {
                // This timer repeats, so it is stopped before leaving; otherwise a further tick
                // could ask for the menu a second time.
                unschedule("await-assets");
                _toMain();
            }
        },
        kArrivalCheckSeconds);
}

void LoadingLayer::_toMain() {
    GameController::getInstance()->gotoMainMenu(false);
    QVSystemFunction::showNewsBlast();
}
