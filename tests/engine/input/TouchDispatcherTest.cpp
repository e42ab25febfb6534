/*
 * Touches are fed to a dispatcher whose handlers log their calls in one shared journal, and the
 * journal's order is the result that nearly all the cases compare. A began event goes through the
 * handlers by priority; a handler that claims it receives the later events of that touch, and if
 * registered as swallowing it stops the search. Hooks on the handlers change the registrations in
 * the middle of an event. The last cases pass a claimed touch from one handler to another.
 */
#include "input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using engine::Touch;
using engine::TouchDelegate;
using engine::TouchDispatcher;

namespace {

// Writes every call it gets into a shared journal, claims as told and can run a hook on each call.
class RecordingHandler : public TouchDelegate {
public:
    RecordingHandler(std::string name, std::vector<std::string>& journal, bool claims = true)
        : name_(std::move(name)), journal_(journal), claims_(claims) {}

    // The order matters: the call is logged first, then the hook may change the dispatcher, and
    // the claim is given last. A handler that removes itself in the hook therefore still answers.
    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        run(onBegan);
        return claims_;
    }
    void onTouchMoved(Touch* touch) override {
        note("moved", touch);
        run(onMoved);
    }
    void onTouchEnded(Touch* touch) override {
        note("ended", touch);
        run(onEnded);
    }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

    void setClaims(bool claims) { claims_ = claims; }

    std::function<void()> onBegan;
    std::function<void()> onMoved;
    std::function<void()> onEnded;

private:
    // Touch 0 is logged without a number, which keeps the single-finger journals short; touch 2
    // gives "right began #2".
    void note(const char* what, const Touch* touch) {
        journal_.push_back(name_ + " " + what +
                           (touch->getId() == 0 ? "" : " #" + std::to_string(touch->getId())));
    }
    static void run(const std::function<void()>& hook) {
        // Calling an empty std::function throws, and most handlers have no hook.
        if (hook) {
            hook();
        }
    }

    std::string name_;
    // Shared by the handlers of a test, so one sequence shows how their calls interleave.
    std::vector<std::string>& journal_;
    bool claims_;
};

using Journal = std::vector<std::string>;

class TouchDispatcherTest : public ::testing::Test {
protected:
    RecordingHandler& handler(const std::string& name, bool claims = true) {
        return handlers_.emplace_back(name, journal, claims);
    }
    // A whole touch: began, one move, ended.
    void tap(Touch& touch) {
        dispatcher.touchBegan(&touch);
        // Moving the touch changes just its position; the dispatcher learns of it from the next
        // call.
        touch.moveTo({5, 5});
        dispatcher.touchMoved(&touch);
        dispatcher.touchEnded(&touch);
    }

    TouchDispatcher dispatcher;
    Journal journal;
    Touch touch{0, {0, 0}};

private:
    // A deque keeps references to its elements valid when more are added at the end. The
    // dispatcher and the tests hold such references, which a growing vector would break.
    std::deque<RecordingHandler> handlers_;
};

TEST_F(TouchDispatcherTest, AsksInAscendingPriorityAndNewestFirstAmongEquals) {
    // They all decline, so none stops the search and the whole order becomes visible. Lower
    // numbers are asked first, and of the two at -128 the later registration comes first.
    dispatcher.addTargetedDelegate(&handler("props", false), 0, true);
    dispatcher.addTargetedDelegate(&handler("menu-old", false), -128, true);
    dispatcher.addTargetedDelegate(&handler("dialog", false), -256, true);
    dispatcher.addTargetedDelegate(&handler("menu-new", false), -128, true);

    dispatcher.touchBegan(&touch);

    EXPECT_EQ(journal, (Journal{"dialog began", "menu-new began", "menu-old began", "props began"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerHidesTheTouchAndGetsItsMovesAndEnd) {
    dispatcher.addTargetedDelegate(&handler("behind"), 0, true);
    // The handler behind would claim too, so its absence from the journal is due to the
    // swallowing.
    dispatcher.addTargetedDelegate(&handler("front"), -10, true);

    tap(touch);

    EXPECT_EQ(journal, (Journal{"front began", "front moved", "front ended"}));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimerLetsTheTouchGoOnToOthers) {
    dispatcher.addTargetedDelegate(&handler("behind"), 0, true);
    dispatcher.addTargetedDelegate(&handler("watcher"), -10, false);

    tap(touch);

    EXPECT_EQ(journal, (Journal{"watcher began", "behind began", "watcher moved", "behind moved",
                                "watcher ended", "behind ended"}));
}

TEST_F(TouchDispatcherTest, HandlerThatDeclinesGetsNeitherMovesNorEnd) {
    // Registered as swallowing, yet the touch goes on: the flag counts only together with a claim.
    dispatcher.addTargetedDelegate(&handler("decliner", false), -10, true);
    dispatcher.addTargetedDelegate(&handler("claimer"), 0, true);

    tap(touch);
    // The same touch object starts anew after its end, and a cancel goes just to the claimer, as
    // an end does.
    dispatcher.touchBegan(&touch);
    dispatcher.touchCancelled(&touch);

    EXPECT_EQ(journal, (Journal{"decliner began", "claimer began", "claimer moved", "claimer ended",
                                "decliner began", "claimer began", "claimer cancelled"}));
}

TEST_F(TouchDispatcherTest, SimultaneousTouchesEachKeepTheirOwnClaimer) {
    RecordingHandler& left = handler("left");
    RecordingHandler& right = handler("right");
    dispatcher.addTargetedDelegate(&right, 0, true);
    dispatcher.addTargetedDelegate(&left, -1, true);
    Touch first(1, {0, 0});
    Touch second(2, {900, 0});

    dispatcher.touchBegan(&first);
    // The left handler keeps the first touch but refuses the second, which falls through to the
    // right one. Moves and ends then follow the claim of their own touch, not the handlers'
    // priority.
    left.setClaims(false);
    dispatcher.touchBegan(&second);
    dispatcher.touchMoved(&second);
    dispatcher.touchMoved(&first);
    dispatcher.touchEnded(&first);
    dispatcher.touchEnded(&second);

    EXPECT_EQ(journal, (Journal{"left began #1", "left began #2", "right began #2", "right moved #2",
                                "left moved #1", "left ended #1", "right ended #2"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringAnEventGetsNoFurtherCallsAndAClaimerNoEnd) {
    RecordingHandler& front = handler("front", false);
    RecordingHandler& back = handler("back");
    dispatcher.addTargetedDelegate(&back, 0, true);
    dispatcher.addTargetedDelegate(&front, -1, true);
    // The removed handler is next in line for this same event, so it must be skipped even though
    // the event began while it was registered.
    front.onBegan = [&] { dispatcher.removeDelegate(&back); };

    dispatcher.touchBegan(&touch);
    dispatcher.touchEnded(&touch);

    EXPECT_EQ(journal, (Journal{"front began"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&back));
}

TEST_F(TouchDispatcherTest, ClaimerRemovingItselfWhileMovingGetsNoEnd) {
    RecordingHandler& claimer = handler("claimer");
    dispatcher.addTargetedDelegate(&claimer, 0, true);
    // Removal also drops the claim: the end that tap() sends afterwards reaches nobody.
    claimer.onMoved = [&] { dispatcher.removeDelegate(&claimer); };

    tap(touch);

    EXPECT_EQ(journal, (Journal{"claimer began", "claimer moved"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerRemovingItselfWhileClaimingStillHidesTheTouch) {
    RecordingHandler& claimer = handler("claimer");
    dispatcher.addTargetedDelegate(&handler("behind"), 0, true);
    dispatcher.addTargetedDelegate(&claimer, -1, true);
    // The handler still returns true after removing itself, so the swallowing holds for this
    // began. Its later events are not passed to the handler behind.
    claimer.onBegan = [&] { dispatcher.removeDelegate(&claimer); };

    tap(touch);

    EXPECT_EQ(journal, (Journal{"claimer began"})) << "a tapped little sun counts once, and no cloud under it";
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringAnEventIsAskedFromTheNextEventOn) {
    RecordingHandler& adder = handler("adder", false);
    RecordingHandler& late = handler("late", false);
    dispatcher.addTargetedDelegate(&adder, 0, true);
    // Priority 10 places the new handler after the one now running, where the current pass could
    // still have come to it; it is nevertheless asked from the second began on.
    adder.onBegan = [&] { dispatcher.addTargetedDelegate(&late, 10, true); };

    dispatcher.touchBegan(&touch);
    // Without this the second began would register the late handler again.
    adder.onBegan = nullptr;
    dispatcher.touchBegan(&touch);

    EXPECT_EQ(journal, (Journal{"adder began", "adder began", "late began"}));
}

TEST_F(TouchDispatcherTest, RemoveAllDuringAnEventSilencesEveryone) {
    RecordingHandler& first = handler("first", false);
    dispatcher.addTargetedDelegate(&handler("second"), 0, true);
    dispatcher.addTargetedDelegate(&first, -1, true);
    // The second handler has not been asked yet when the list is emptied, so it gets no began, and
    // the move and end find no claimer.
    first.onBegan = [&] { dispatcher.removeAllDelegates(); };

    tap(touch);

    EXPECT_EQ(journal, (Journal{"first began"}));
}

TEST_F(TouchDispatcherTest, RegisteringTwiceLeavesOneRegistration) {
    RecordingHandler& once = handler("once", false);
    dispatcher.addTargetedDelegate(&once, 0, true);
    dispatcher.addTargetedDelegate(&once, -5, true);

    dispatcher.touchBegan(&touch);
    // One removal has to be enough, even after two registrations with different priorities.
    dispatcher.removeDelegate(&once);

    EXPECT_EQ(journal, (Journal{"once began"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&once));
}

TEST_F(TouchDispatcherTest, SetPriorityReordersAndKeepsThePlaceAmongEquals) {
    RecordingHandler& tray = handler("tray", false);
    dispatcher.addTargetedDelegate(&tray, -128, true);
    dispatcher.addTargetedDelegate(&handler("menu", false), -128, true);
    dispatcher.addTargetedDelegate(&handler("item", false), 0, true);

    dispatcher.setPriority(100, &tray);
    dispatcher.touchBegan(&touch);
    // Back at -128 the tray is still the older of the two, so the menu goes first. Had the change
    // counted as a new registration, the tray would come before it.
    dispatcher.setPriority(-128, &tray);
    dispatcher.touchBegan(&touch);

    EXPECT_EQ(journal,
              (Journal{"menu began", "item began", "tray began", "menu began", "tray began", "item began"}));
}

TEST_F(TouchDispatcherTest, DisabledDispatchIgnoresNewTouchesButEndsClaimedOnes) {
    dispatcher.addTargetedDelegate(&handler("claimer"), 0, true);
    Touch other(7, {0, 0});

    dispatcher.touchBegan(&touch);
    // While dispatch is off, the new touch is ignored and the move of the claimed one is dropped,
    // but its end still arrives, so the claimer is not left holding a touch.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchBegan(&other);
    dispatcher.touchMoved(&touch);
    dispatcher.touchEnded(&touch);

    EXPECT_EQ(journal, (Journal{"claimer began", "claimer ended"}));
}

// The item tray's hand-over: while moving, the swallowing tray steps behind the items, lets go of the
// touch and sends its began again, so the item under the finger takes over the rest of the drag.
class TouchHandOverTest : public TouchDispatcherTest {
protected:
    void SetUp() override {
        dispatcher.addTargetedDelegate(&item, 0, true);
        dispatcher.addTargetedDelegate(&tray, -128, true);
        // The steps depend on their order. The tray goes to 100 first, so the item at 0 is asked
        // before it; the claim is released before the began is sent again, so the touch is free
        // for a new claimer; and the old priority returns last, ready for the next touch. This all
        // happens inside the dispatcher's own move call.
        tray.onMoved = [this] {
            dispatcher.setPriority(100, &tray);
            dispatcher.releaseTouch(&tray, &touch);
            dispatcher.touchBegan(&touch);
            dispatcher.setPriority(-128, &tray);
        };
    }
    void dragOnce() {
        dispatcher.touchBegan(&touch);
        touch.moveTo({0, 20});
        dispatcher.touchMoved(&touch);
        // The hand-over happens once. If the tray has taken the touch back, the second move would
        // otherwise start it over again.
        tray.onMoved = nullptr;
        touch.moveTo({0, 30});
        dispatcher.touchMoved(&touch);
        dispatcher.touchEnded(&touch);
    }

    RecordingHandler& tray = handler("tray");
    RecordingHandler& item = handler("item");
};

TEST_F(TouchHandOverTest, ItemUnderTheFingerTakesTheRestOfTheDrag) {
    dragOnce();

    // The move that triggers the hand-over goes to the tray alone. The item starts with a began at
    // that position and gets its first move from the next one.
    EXPECT_EQ(journal, (Journal{"tray began", "tray moved", "item began", "item moved", "item ended"}));
}

TEST_F(TouchHandOverTest, WithNoItemUnderTheFingerTheTrayTakesTheTouchBack) {
    item.setClaims(false);

    dragOnce();

    // The item is asked and declines, so the search goes on to the tray at priority 100, which
    // claims a second time. That is why its began appears twice for one drag.
    EXPECT_EQ(journal,
              (Journal{"tray began", "tray moved", "item began", "tray began", "tray moved", "tray ended"}));
}

} // namespace
