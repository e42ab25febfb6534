/*
 * Drives a one-button menu with simulated touches in a running scene and checks when the button
 * looks pressed, when it activates and when a touch goes to another handler. The button's callback
 * counts activations and then runs an optional hook, through which a test can act in the middle of
 * an activation. Touches pass through the real dispatcher, so the menu competes with a second
 * handler that a test registers at a priority of its choice. Tests that loop over cases share one
 * menu, so each case must first put back whatever the last one changed.
 */
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "support/RunningScene.h"

#include <functional>

using engine::Menu;
using engine::MenuItemSprite;
using engine::Point;
using engine::RefPtr;

namespace {

// Claims every touch it is offered and counts them.
class CountingHandler : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// One 40 x 40 button centred at (100, 100) in a menu at the scene's origin.
class MenuTest : public RunningScene {
protected:
    void SetUp() override {
        RunningScene::SetUp();
        normal_ = square(40, 40);
        pressed_ = square(40, 40);
        // The sender is compared before the hook runs, because the hook may clear item_.
        item_ = MenuItemSprite::create(normal_, pressed_, nullptr, [this](engine::Node* sender) {
            EXPECT_EQ(sender, item_.get());
            ++activations_;
            if (onActivate_) {
                onActivate_();
            }
        });
        item_->setPosition(100, 100);
        menu_ = Menu::create(item_.get());
        scene_->addChild(menu_);
    }
    void TearDown() override {
        // The dispatcher is given the plain address of other_, so it is taken out before the
        // fixture is destroyed. Tests that never registered it pass through here as well.
        dispatcher().removeDelegate(&other_);
        RunningScene::TearDown();
    }

    [[nodiscard]] bool showsPressed() const { return pressed_->isVisible() && !normal_->isVisible(); }

    RefPtr<engine::Sprite> normal_, pressed_;
    RefPtr<MenuItemSprite> item_;
    RefPtr<Menu> menu_;
    int activations_ = 0;
    std::function<void()> onActivate_;
    CountingHandler other_;
};

TEST_F(MenuTest, TapOnAnItemShowsItPressedAndActivatesItOnceOnRelease) {
    // The button spans 80 to 120 on both axes, so a point 10 off the centre is still on it.
    auto touch = down({110, 90});
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(activations_, 0) << "nothing happens before the finger is lifted";
    up(touch);
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(showsPressed());
    up(touch);
    EXPECT_EQ(activations_, 1) << "a second end of the same touch does nothing";
}

TEST_F(MenuTest, OnlyAReleaseOnTheItemActivatesIt) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        int activations;
    };
    // With edges at 80 and 120, (119, 119) is just inside and (200, 200) is well off. Leaving the
    // button does not end the tracking: coming back to (95, 105) re-arms it.
    const Case cases[] = {
        {"dragged off", {{200, 200}}, 0},
        {"dragged off and back", {{200, 200}, {95, 105}}, 1},
        {"moved within the item", {{119, 119}}, 1},
    };
    for (const Case& c : cases) {
        activations_ = 0;
        auto touch = down({100, 100});
        for (Point p : c.path) {
            move(touch, p);
        }
        // Before the release, the pressed look must already tell whether lifting the finger would
        // activate the item.
        EXPECT_EQ(showsPressed(), c.activations == 1) << c.name;
        up(touch);
        EXPECT_EQ(activations_, c.activations) << c.name;
        EXPECT_FALSE(showsPressed()) << c.name;
    }
}

TEST_F(MenuTest, ATouchNotOnAnEnabledShownItemIsLeftToOthers) {
    // At priority 0 other_ comes after the menu, so it sees a touch only when the menu declines
    // it.
    dispatcher().addTargetedDelegate(&other_, 0, true);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        Point at;
    };
    const Case cases[] = {
        {"beside the item", [] {}, {130, 100}},
        {"item disabled", [this] { item_->setEnabled(false); }, {100, 100}},
        {"menu disabled", [this] { menu_->setEnabled(false); }, {100, 100}},
        {"item hidden", [this] { item_->setVisible(false); }, {100, 100}},
        {"menu's parent hidden", [this] { scene_->setVisible(false); }, {100, 100}},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's change; otherwise an item left disabled would make the later
        // cases pass for the wrong reason.
        item_->setEnabled(true);
        item_->setVisible(true);
        menu_->setEnabled(true);
        scene_->setVisible(true);
        other_.began = 0;
        c.setUp();
        tap(c.at);
        EXPECT_EQ(activations_, 0) << c.name;
        EXPECT_EQ(other_.began, 1) << c.name;
    }
    EXPECT_EQ(item_->dumpEnabled(), std::optional<bool>(true));
}

TEST_F(MenuTest, TouchPriorityDecidesWhetherTheMenuOrAnotherHandlerGetsTheTap) {
    struct Case {
        int otherPriority;
        int menuActivations;
        int otherTouches;
    };
    // Lower numbers are offered a touch first: at -200 other_ takes the tap before the menu, at 0
    // the menu takes it.
    for (const Case& c : {Case{-200, 0, 1}, Case{0, 1, 0}}) {
        activations_ = 0;
        other_.began = 0;
        dispatcher().addTargetedDelegate(&other_, c.otherPriority, true);
        tap({100, 100});
        EXPECT_EQ(activations_, c.menuActivations) << c.otherPriority;
        EXPECT_EQ(other_.began, c.otherTouches) << c.otherPriority;
        dispatcher().removeDelegate(&other_);
    }
    // Moved ahead of the other handler, the menu wins again.
    activations_ = 0;
    dispatcher().addTargetedDelegate(&other_, -200, true);
    // The priority is changed while the menu is already in the scene, so the dispatcher has to
    // reorder a registered handler.
    menu_->setTouchPriority(-256);
    tap({100, 100});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, ActivationMayRemoveTheMenuFromTheScene) {
    // Drops the scene's reference and the fixture's own while the menu is still handling the
    // release, so menu and item must stay alive until the callback has returned.
    onActivate_ = [this] {
        menu_->removeFromParent();
        menu_ = nullptr;
        item_ = nullptr;
    };
    tap({100, 100});
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ACancelledOrForeignTouchActivatesNothing) {
    auto touch = down({100, 100});
    // This lands on the button too, but the menu is still following the first touch, so the second
    // release neither activates the item nor resets its look.
    auto second = down({100, 100});
    up(second);
    EXPECT_EQ(activations_, 0) << "the menu tracks one touch at a time";
    EXPECT_TRUE(showsPressed());
    // Cancelling restores the normal look and frees the menu for another touch without running the
    // callback.
    dispatcher().touchCancelled(touch);
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(menu_->isTrackingTouch());
}

} // namespace
