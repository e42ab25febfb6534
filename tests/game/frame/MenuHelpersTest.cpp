/*
 * Checks the menu and button helpers by sending touches to a running scene and counting the
 * callbacks that arrive in a shared list of taps. Simulated frames and seconds pass between the
 * touches, because the tap block and the scroll menu's delayed activation both depend on elapsed
 * time. The scroll tests build on the same button fixture and add a scrolling view around it. The
 * last tests need no scene: they check a sprite-adding helper and a millisecond clock on virtual
 * time.
 */
#include "FrameScene.h"
#include "NotificationCenter.h"
#include "platform/WallClock.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "support/LogCapture.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/SMMenu.h"
#include "utils/ScrollMenu.h"

using engine::Point;
using engine::RefPtr;

namespace {

// Buttons of the 60 x 60 picture that count their taps, in an SMMenu at the scene's origin.
class MenuHelpersTest : public FrameScene {
protected:
    // Passing false for changeEnabler turns off the block on quick second taps. The callback holds
    // the fixture itself, so the button must not be tapped after the test ends.
    RefPtr<MyItemSprite> button(Point at, bool changeEnabler = true) {
        RefPtr<MyItemSprite> item = MyItemSprite::menuItems("btn.png", changeEnabler);
        item->setPosition(at);
        item->setCallback([this](engine::Node* sender) { taps.push_back(sender); });
        return item;
    }
    static bool looksPressed(const MyItemSprite* item) { return item->getSelectedImage()->isVisible(); }

    // Plain pointers kept for counting only: a button may already be gone while its entry is still
    // here, so do not dereference them.
    std::vector<engine::Node*> taps;
};

TEST_F(MenuHelpersTest, AButtonLooksGreyWhilePressed) {
    RefPtr<MyItemSprite> item = button({100, 100});
    auto menu = SMMenu::create(item.get(), nullptr);
    scene_->addChild(menu);
    EXPECT_EQ(item->getContentSize(), engine::Size(60, 60));
    // Both looks are made from the same picture, so the tint is all that tells pressed from
    // normal.
    EXPECT_EQ(item->getSelectedImage()->getColor(), MyItemSprite::kPressedTint);
    EXPECT_EQ(item->getNormalImage()->getColor(), engine::colors::white);
    EXPECT_EQ(item->getSelectedImage()->pictureName(), "btn.png");
    auto touch = down({100, 100});
    EXPECT_TRUE(looksPressed(item));
    up(touch);
    EXPECT_FALSE(looksPressed(item));
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MenuHelpersTest, ASecondTapWithinHalfASecondIsIgnoredByEveryButtonOfTheMenu) {
    struct Case {
        const char* name;
        bool changeEnabler;
        bool sameButton;
        double gap;
        size_t taps;
    };
    // The gaps of 0.3 and 0.6 s lie on either side of the half-second block. The "other button"
    // rows show that a tap blocks the whole menu, not just the button that was hit.
    const Case cases[] = {
        {"same button 0.3 s later", true, true, 0.3, 1},
        {"same button 0.6 s later", true, true, 0.6, 2},
        {"other button 0.3 s later", true, false, 0.3, 1},
        {"other button 0.6 s later", true, false, 0.6, 2},
        {"no tap block", false, true, 0.1, 2},
    };
    for (const Case& c : cases) {
        taps.clear();
        RefPtr<MyItemSprite> first = button({100, 100}, c.changeEnabler);
        RefPtr<MyItemSprite> second = button({200, 100}, c.changeEnabler);
        auto menu = SMMenu::create(first.get(), second.get());
        scene_->addChild(menu);
        tap({100, 100});
        seconds(c.gap);
        tap({c.sameButton ? 100.0f : 200.0f, 100});
        EXPECT_EQ(taps.size(), c.taps) << c.name;
        // Outlasts the block started by the second tap, so everything must be enabled again by
        // now.
        seconds(0.6);
        EXPECT_TRUE(menu->isEnabled() && first->isEnabled() && second->isEnabled()) << c.name;
        // The next case puts new buttons at the same points, and a menu left behind could take
        // their taps.
        menu->removeFromParent();
    }
}

TEST_F(MenuHelpersTest, LosingFocusLetsGoOfThePressedButton) {
    RefPtr<MyItemSprite> item = button({100, 100});
    auto menu = SMMenu::createWithItem(item.get());
    scene_->addChild(menu);
    auto touch = down({100, 100});
    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
    EXPECT_FALSE(looksPressed(item));
    // The finger lifts over the button, but the press was already dropped, so this release must
    // not count as a tap.
    up(touch);
    EXPECT_TRUE(taps.empty());

    // Without a pressed button the notification changes nothing, and the next tap works.
    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
    tap({100, 100});
    EXPECT_EQ(taps.size(), 1u);

    // Out of the scene the menu no longer listens.
    menu->removeFromParent();
    // Gives up the test's own handle as well, so that the last notification would expose a menu
    // that is still registered as a listener.
    menu = nullptr;
    engine::NotificationCenter::getInstance()->postNotification("NotifyGLViewWillLoseFocus");
}

// A 300 x 100 scroll menu at the origin with one 60 x 60 button centred at (100, 50) in its menu.
class ScrollMenuTest : public MenuHelpersTest {
protected:
    // The base set-up comes first, since the button needs the generated picture and the scroll
    // menu needs the scene. The tap block is off so that it cannot hide a tap the scroll tests
    // expect.
    void SetUp() override {
        MenuHelpersTest::SetUp();
        scroll_ = ScrollMenu::create();
        scroll_->setViewSize({300, 100});
        item_ = button({100, 50}, false);
        scroll_->setMenu(engine::Menu::create(item_.get()));
        scene_->addChild(scroll_);
    }
    // Makes the content longer than the 300 x 100 view along the scroll axis only: 600 high for
    // vertical, 600 wide otherwise. Resetting the offset puts the button back at (100, 50) after
    // an earlier case has scrolled it away.
    void use(ScrollMenu::Direction direction) {
        scroll_->setDirection(direction);
        scroll_->setContentSize(direction == ScrollMenu::Direction::Vertical ? engine::Size(300, 600)
                                                                             : engine::Size(600, 100));
        scroll_->setContentOffset({0, 0});
    }
    // The second point is a distance from the first, not a position. A frame runs between the
    // steps so that press, move and release do not fall into the same frame.
    void drag(Point from, Point by) {
        auto touch = down(from);
        frames(1);
        move(touch, from + by);
        frames(1);
        up(touch);
    }

    RefPtr<ScrollMenu> scroll_;
    RefPtr<MyItemSprite> item_;
};

TEST_F(ScrollMenuTest, AShortTouchAlongTheAxisIsATapActivatedAFifthOfASecondAfterRelease) {
    using Direction = ScrollMenu::Direction;
    struct Case {
        Direction direction;
        Point from;
        Point by;
        size_t taps;
    };
    // The limit is 10 units in either direction: 9 is still a tap, while 10 or -10 is a drag. In
    // the crosswise case the finger goes from y = 25 to y = 65, which stays on the button's 20 to
    // 80.
    const Case cases[] = {
        {Direction::Horizontal, {100, 50}, {9, 0}, 1},  {Direction::Horizontal, {100, 50}, {10, 0}, 0},
        {Direction::Horizontal, {100, 25}, {0, 40}, 1}, // across the axis is not measured
        {Direction::Vertical, {100, 50}, {0, 9}, 1},    {Direction::Vertical, {100, 50}, {0, -10}, 0},
    };
    for (const Case& c : cases) {
        use(c.direction);
        taps.clear();
        drag(c.from, c.by);
        // Half of the 0.2 s delay has passed here; the 0.15 s further down brings it to 0.25 s,
        // just beyond the activation.
        seconds(0.1);
        EXPECT_TRUE(taps.empty()) << "not yet: the pressed look shows first";
        EXPECT_EQ(looksPressed(item_), c.taps == 1) << c.by.x << "," << c.by.y;
        seconds(0.15);
        EXPECT_EQ(taps.size(), c.taps) << c.by.x << "," << c.by.y;
        EXPECT_FALSE(looksPressed(item_));
        seconds(1);
    }
}

TEST_F(ScrollMenuTest, ATouchOffTheButtonsActivatesNothingAndClaimsTheTouch) {
    use(ScrollMenu::Direction::Horizontal);
    // Claims nothing, so it only records which touches get through to it.
    TouchCounter behind;
    dispatcher().addTargetedDelegate(&behind, 0, true);
    // x = 250 is inside the 300 wide view but clear of the button, which spans 70 to 130; the
    // later x = 400 is outside the view.
    tap({250, 50});
    seconds(0.5);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(behind.offered, 0) << "the scroll menu swallows touches inside its view";
    tap({400, 50});
    EXPECT_EQ(behind.offered, 1) << "but not those outside";
    // The counter lives on the stack, so the dispatcher must let go of it before the test returns.
    dispatcher().removeDelegate(&behind);
}

TEST_F(ScrollMenuTest, BothDirectionsAtOnceAreNotSupportedForTaps) {
    use(ScrollMenu::Direction::Both);
    LogCapture log;
    tap({100, 50});
    seconds(0.5);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(log.count("assertion: ScrollMenu supports only the horizontal and the vertical direction"), 1);
}

TEST_F(ScrollMenuTest, ScrollingCanBeSwitchedOff) {
    use(ScrollMenu::Direction::Horizontal);
    scroll_->setScrollEnable(false);
    drag({100, 50}, {-40, 0});
    EXPECT_EQ(scroll_->getContentOffset(), Point(0, 0));
    scroll_->setScrollEnable(true);
    drag({100, 50}, {-40, 0});
    // Only the sign is checked: the same drag that did nothing before now moves the content left,
    // by whatever amount.
    EXPECT_LT(scroll_->getContentOffset().x, 0);
}

TEST(NodeHelper, AddsASpriteWithTheEngineDefaults) {
    auto parent = engine::Node::create();
    // A plain pointer is enough, as the parent keeps its child alive for the length of the test.
    engine::Sprite* sprite = NodeHelper::AddSprite("absent.png", parent, 3, 42);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(42), sprite);
    EXPECT_EQ(sprite->getZOrder(), 3);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPosition(), Point(0, 0));
}

TEST(NodeHelper, MillisecondClockFollowsTheWallClockAndWrapsIn32Bits) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // Chosen so that seconds x 1000 no longer fits 32 bits.
    for (const std::time_t start : {std::time_t(1000), std::time_t(1700000000)}) {
        engine::setVirtualWallClock(start);
        const int32_t before = NodeHelper::milliSecondNow();
        // 30 frames of 1/60 s make half a second, hence the 500 ms expected below.
        for (int i = 0; i < 30; ++i) {
            director->drawScene(1.0f / 60);
        }
        const int32_t after = NodeHelper::milliSecondNow();
        // The subtraction is done unsigned because it then wraps in a defined way and still gives
        // 500 when the clock passes the 32-bit limit in between.
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)), 500)
            << start;
    }
    // Uses the clock as the loop's second start left it. 1700000000500 ms modulo 2^32 is
    // 3487918580, which reads as -807048716 in a signed 32-bit value.
    EXPECT_EQ(NodeHelper::milliSecondNow(), static_cast<int32_t>(1700000000u * 1000u + 500u));
    // The wall clock and the director are shared by the whole process, so both are put back for
    // the tests that follow.
    engine::useRealWallClock();
    director->reset();
}

} // namespace
