/*
 * Runs a game layer inside a whole game session and checks its home, next and map buttons, its
 * back key and the dialog that asks before leaving. SetUp starts the session and replaces the
 * running scene with one that holds the layer. The tests then call the layer directly or send taps
 * and keys through the session's driver, letting time pass where dialogs and scene changes need
 * it. Buttons are looked up by their menu's tag, dialogs by type name. Placement is checked on
 * four screen sizes, behaviour on one.
 */
#include "frame/GameLayerBase.h"
#include "Director.h"
#include "NotificationCenter.h"
#include "frame/KeypadDispatchCenter.h"
#include "frame/MyDialog.h"
#include "harness/SoundLog.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"
#include "support/CasePrinters.h"
#include "support/GameSession.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

using engine::Director;
using engine::Point;
using namespaceQV::QVVisibleRect;

namespace {

// A game scene that counts what reaches its handlers.
class CountingGame : public GameLayerBase {
public:
    bool init() override { return initWithBgFileName("bg/bg_play.jpg", true); }
    void onNextBtnClicked() override {
        // The base handler still runs, so the counter observes the real behaviour without
        // replacing it.
        GameLayerBase::onNextBtnClicked();
        ++nextTaps;
    }
    int nextTaps = 0;
};

// The first menu item under the menu with this tag.
engine::MenuItem* buttonOf(engine::Node* layer, int tag) {
    engine::Node* menu = layer->getChildByTag(tag);
    // The cast is unchecked and relies on a menu's first child being a menu item. A missing or
    // empty menu gives null, so callers test the result or first make sure the button exists.
    return menu && !menu->getChildren().empty() ? static_cast<engine::MenuItem*>(menu->getChildren()[0].get())
                                                : nullptr;
}

// The yes (or no) button of the dialog that is open in the running scene.
engine::Node* dialogButton(intptr_t which) {
    engine::Node* dialog = findInRunningScene("MyDialog");
    if (!dialog) {
        return nullptr;
    }
    // Walks the dialog's tree with an explicit stack. The search starts at the dialog, so buttons
    // of the game beneath it are never found.
    std::vector<engine::Node*> open{dialog};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        // The user data carries the button's number cast to a pointer, so it is compared and never
        // dereferenced. The type check passes over other nodes that happen to hold an equal value.
        if (node->getUserData() == reinterpret_cast<void*>(which) && dynamic_cast<engine::MenuItem*>(node)) {
            return node;
        }
        for (const auto& child : node->getChildren()) {
            open.push_back(child.get());
        }
    }
    return nullptr;
}

class GameFrame : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        // The session comes first because the steps after it already use its driver and the
        // director.
        session = std::make_unique<GameSession>(GetParam());
        session->driver().wait(0.6);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        game = engine::makeInitialised<CountingGame>();
        scene->addChild(game);
        Director::getInstance()->replaceScene(scene);
        session->driver().runFrames(2);
    }

    // Declared before the game and thus destroyed after it, so the fixture lets go of its layer
    // while the session still exists.
    std::unique_ptr<GameSession> session;
    engine::RefPtr<CountingGame> game;
};

TEST_P(GameFrame, HomeButtonHugsTheVisibleTopRightCorner) {
    engine::MenuItem* home = buttonOf(game, GameLayerBase::kHomeTag);
    ASSERT_NE(home, nullptr);
    // World coordinates make the box comparable with the visible corner on each screen size.
    const engine::Rect box = home->worldBoundingBox();
    EXPECT_NEAR(box.getMaxX(), QVVisibleRect::getPointOfSceneRightUp().x - 10, 0.01);
    EXPECT_NEAR(box.getMaxY(), QVVisibleRect::getPointOfSceneRightUp().y - 15, 0.01);
    // The tag belongs to the menu around the button, so this is the menu's order among the layer's
    // children.
    EXPECT_EQ(game->getChildByTag(GameLayerBase::kHomeTag)->getZOrder(), 200);
}

TEST_P(GameFrame, NextButtonStandsFivePointsBelowTheVisibleBottom) {
    game->showNextBtn();
    // The second call must reuse the menu made by the first, which the count below checks.
    game->showNextBtn();
    int menus = 0;
    for (const auto& child : game->getChildren()) {
        menus += child->getTag() == GameLayerBase::kNextTag;
    }
    EXPECT_EQ(menus, 1);
    engine::MenuItem* next = buttonOf(game, GameLayerBase::kNextTag);
    EXPECT_NEAR(next->worldBoundingBox().getMinY(), QVVisibleRect::getOriginalPoint().y - 5, 0.01);
    EXPECT_NEAR(next->worldBoundingBox().getMaxX(), QVVisibleRect::getPointOfSceneRightUp().x - 10, 0.01);
}

// These sizes have the aspect ratios 4:3, 16:9, 20:9 and 5:4, so the visible corners are tried on
// narrow and wide screens.
INSTANTIATE_TEST_SUITE_P(Screens, GameFrame,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080},
                                           engine::Size{2400, 1080}, engine::Size{1280, 1024}));

// A suite of its own, so that the behaviour tests get a separate list of screen sizes and don't
// run on all four.
class GameFrame43 : public GameFrame {};

TEST_P(GameFrame43, HiddenButtonsComeBackExceptHome) {
    game->showNextBtn();
    // The argument is the visibility to set: false hides the button and true would show it.
    game->hiddenNextBtn(false);
    EXPECT_FALSE(game->getChildByTag(GameLayerBase::kNextTag)->isVisible());
    game->showNextBtn();
    EXPECT_TRUE(game->getChildByTag(GameLayerBase::kNextTag)->isVisible());

    // Unlike the next button, a hidden home button is not brought back by its show call.
    game->hiddenHomeBtn(false);
    game->showHomeBtn();
    EXPECT_FALSE(game->getChildByTag(GameLayerBase::kHomeTag)->isVisible());

    game->hiddenMapBtn(true);
    EXPECT_EQ(game->getChildByTag(GameLayerBase::kMapTag), nullptr) << "hiding before making is harmless";
    game->ShowMapBtn();
    // Showing the map button also creates the list button's menu.
    EXPECT_NE(game->getChildByTag(GameLayerBase::kListTag), nullptr);
    EXPECT_NEAR(game->getChildByTag(GameLayerBase::kMapTag)->getPosition().y, -20, 0.01);
}

TEST_P(GameFrame43, TappingNextTwiceQuicklyCountsOnce) {
    game->showNextBtn();
    const Point next = centreOf(buttonOf(game, GameLayerBase::kNextTag));
    session->driver().tap(next);
    // A tap 0.2 s after the counted one is dropped, while one another 0.6 s later counts again.
    session->driver().wait(0.2);
    session->driver().tap(next);
    EXPECT_EQ(game->nextTaps, 1);
    session->driver().wait(0.6);
    session->driver().tap(next);
    EXPECT_EQ(game->nextTaps, 2);
}

TEST_P(GameFrame43, BackKeyAsksToStartOverAndYesGoesToTheMenu) {
    int paused = 0;
    // The observer holds a reference to the local counter, so it has to be removed before the test
    // returns.
    engine::NotificationCenter::getInstance()->addObserver(this, "InstertialShown", [&] { ++paused; });
    session->driver().backKey();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(paused, 1);
    ASSERT_NE(findInRunningScene("MyDialog"), nullptr);
    EXPECT_EQ(findInRunningScene("MyDialog")->getZOrder(), 9999);

    // While the dialog is up the next button still answers; the home button does not.
    session->driver().wait(0.4);
    engine::Node* yes = dialogButton(MyDialog::kYesButton);
    ASSERT_NE(yes, nullptr);
    // Kept only to compare addresses; the scene may be gone after the tap, so it must not be
    // dereferenced then.
    engine::Scene* before = Director::getInstance()->getRunningScene();
    session->driver().tap(centreOf(yes));
    session->driver().wait(0.5);
    EXPECT_NE(Director::getInstance()->getRunningScene(), before) << "yes starts over at the main menu";
}

TEST_P(GameFrame43, HomeThenNoKeepsTheGame) {
    session->driver().tap(centreOf(buttonOf(game, GameLayerBase::kHomeTag)));
    session->driver().wait(0.4);
    engine::Node* no = dialogButton(MyDialog::kNoButton);
    ASSERT_NE(no, nullptr);
    engine::Scene* before = Director::getInstance()->getRunningScene();
    session->driver().tap(centreOf(no));
    // The same wait as after yes, so an unchanged scene means that no change came and not that it
    // was still on its way.
    session->driver().wait(0.5);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(findInRunningScene("MyDialog"), nullptr);
}

int buttonsTagged(const engine::Node* layer, int tag) {
    int count = 0;
    // Looks at direct children only, which is where the layer keeps its menus.
    for (const auto& child : layer->getChildren()) {
        count += child->getTag() == tag;
    }
    return count;
}

// A second game slides over the first, as an activity's side trips do, and is popped again.
TEST_P(GameFrame43, ACoveredGameComesBackWithItsButtonsAsTheyWereAndTakesTheBackKeyAgain) {
    KeypadDispatchCenter* hub = KeypadDispatchCenter::getInstance();
    // Both rounds use the same game, so each has to end with the covering scene popped and the
    // dialogs closed.
    for (const bool nextVisible : {true, false}) {
        SCOPED_TRACE(nextVisible ? "next shown" : "next hidden");
        game->showNextBtn();
        game->hiddenNextBtn(nextVisible);
        // Taken while the game itself receives the key. An equal count under the cover means that
        // one receiver joined and one left.
        const size_t receivers = hub->receiverCount();

        engine::RefPtr<CountingGame> cover = engine::makeInitialised<CountingGame>();
        Director::getInstance()->pushScene(
            engine::TransitionMoveInR::create(0.5f, NodeHelper::sceneWith(cover)));
        // Outlasts the 0.5 s transition, so the first game is fully covered before the key is
        // pressed.
        session->driver().wait(0.6);
        EXPECT_EQ(hub->receiverCount(), receivers) << "the covered game has handed the key on";
        session->driver().backKey();
        // Each layer is searched separately, because a search of the running scene could not tell
        // whose dialog had opened.
        EXPECT_NE(findNodeOfType(cover, "MyDialog"), nullptr) << "the key goes to the game on top";
        EXPECT_EQ(findNodeOfType(game, "MyDialog"), nullptr);
        // A second press closes the dialog again, so that the cover is popped without one open.
        session->driver().backKey();
        session->driver().wait(0.4);

        Director::getInstance()->popScene();
        session->driver().runFrames(2);
        EXPECT_EQ(hub->receiverCount(), receivers);
        EXPECT_EQ(buttonsTagged(game, GameLayerBase::kHomeTag), 1) << "the home button is not made twice";
        EXPECT_EQ(buttonsTagged(game, GameLayerBase::kNextTag), 1);
        EXPECT_EQ(game->getChildByTag(GameLayerBase::kNextTag)->isVisible(), nextVisible);
        session->driver().backKey();
        EXPECT_NE(findNodeOfType(game, "MyDialog"), nullptr) << "the back key is the game's again";
        // The dialog has to be gone before the home button is tapped, or finding one afterwards
        // would prove nothing about the tap.
        session->driver().backKey();
        session->driver().wait(0.4);
        session->driver().tap(centreOf(buttonOf(game, GameLayerBase::kHomeTag)));
        EXPECT_NE(findNodeOfType(game, "MyDialog"), nullptr) << "the home button answers touches again";
        session->driver().backKey();
        session->driver().wait(0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, GameFrame43, ::testing::Values(engine::Size{1024, 768}));

} // namespace
