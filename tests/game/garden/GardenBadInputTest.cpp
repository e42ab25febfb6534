/*
 * Plays the garden game badly and checks that it holds: tools dropped in wrong places, taps before
 * their time, several fingers at once, and leaving or going to the background at each step. The
 * tests let the play goals bring the garden to the wanted step, then drive the touches by hand.
 * For the checks, a text of the child's progress is taken before the bad input and compared after
 * it. Waits between the two let hints, returning tools and dialogs settle, since a tool can be
 * taken only when it is ready.
 */
#include "GardenSession.h"

#include "NotificationCenter.h"
#include "frame/MyDialog.h"
#include "frame/WellDoneLayer.h"
#include "garden/SunSprite.h"
#include "harness/SceneDump.h"
#include "input/TouchDispatcher.h"
#include "scene/Menu.h"
#include "support/CasePrinters.h"
#include "utils/MyItemSprite.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using engine::Point;
using engine::RefPtr;
using test_cases::PrintTo;

using Garden = PlantingLayer;

// A small screen, quick to draw; the garden works in design points whatever the screen.
class GardenBadInput : public GardenSession {
public:
    GardenBadInput() : GardenSession({320, 240}) {}

    // What the child has done so far, bed by bed, as text that a failure shows.
    static std::string progress() {
        // Tests compare this text before and after, so a change it does not list goes unnoticed.
        // Where a tool rests and how full the sun's meter is are not in it; a test that cares
        // about them checks them itself.
        std::ostringstream text;
        text << "step " << garden()->getStep() << ", insects " << garden()->getInsectsLeft() << ", snails "
             << garden()->getSnailsLeft() << ", in the bottle "
             << (garden()->getSnailLayer() ? garden()->getSnailLayer()->getSnails().size() : 0);
        // A bed without a pit is written as "none", and a garden without a snail layer counts no
        // snails in the bottle, so the text can be taken at any step.
        for (int k = 0; k < Garden::kBeds; ++k) {
            const Field* f = bed(k);
            text << " | bed " << k << ": mud " << f->isMubStepFinished() << ", pit "
                 << (f->getPit() ? f->getPit()->pictureName() : "none") << " " << f->getHoleCount()
                 << ", seed " << f->getisAddSeed() << ", covered " << f->seedPlanted << ", ticks "
                 << f->getFirstGrowthTicks() << "/" << f->getLastGrowthTicks();
        }
        return text.str();
    }
    // The tool of the tag that a finger may take now (for the snails, any one of them).
    static MovableItem* readyTool(int tag) {
        for (const auto& child : garden()->getChildren()) {
            auto* tool = dynamic_cast<MovableItem*>(child.get());
            // A tool still running an action, such as its hint or its way back, is not ready even
            // if it is touchable. Snails are exempt from that rule and may be taken while their
            // actions run.
            const bool resting = tool && tool->getTouchable() &&
                                 (tag == Garden::kSnailTag || tool->numberOfRunningActions() == 0);
            if (resting && tool->getTag() == tag) {
                return tool;
            }
        }
        return nullptr;
    }
    // The pointers are borrowed from the garden's children and last only as long as those snails
    // do, so use the list before playing on.
    static std::vector<MovableItem*> readySnails() {
        std::vector<MovableItem*> snails;
        for (const auto& child : garden()->getChildren()) {
            auto* snail = dynamic_cast<MovableItem*>(child.get());
            if (snail && snail->getTag() == Garden::kSnailTag && snail->getTouchable()) {
                snails.push_back(snail);
            }
        }
        return snails;
    }
    // Step and tool are checked together, because a step begins before its tool has finished its
    // hint. The result is false if the goals run out first.
    bool readyWith(int step, int tag) {
        return playGoalsUntil([step, tag] { return garden()->getStep() == step && readyTool(tag); });
    }
    // The finger on the tool's middle carries its working point to the point in ten moves, and lifts.
    void carry(MovableItem* tool, Point to) {
        // The finger takes the middle, which may differ from the tool's position, so it moves by
        // the position's distance to the goal. With the middle at (130, 120), the position at
        // (100, 100) and the goal at (300, 200), the finger lifts at (330, 220) and the position
        // ends on the goal.
        const Point grip = centreOf(tool);
        const Point from = tool->getPosition();
        driver().touchDown(grip);
        driver().runFrames(1);
        for (int i = 1; i <= 10; ++i) {
            // The cast keeps the division in floating point; in whole numbers the first nine moves
            // would stay on the grip.
            driver().touchMove(grip + (to - from) * (static_cast<float>(i) / 10));
            driver().runFrames(1);
        }
        driver().touchUp(grip + (to - from));
        driver().runFrames(1);
    }
    static Point offScreen() { return namespaceQV::QVVisibleRect::getOriginalPoint() + Point(-300, -200); }
    // Every touch handler in the subtree.
    static void collectHandlers(engine::Node* node, std::vector<RefPtr<engine::Node>>& into) {
        // The node itself is checked before its children. The references keep the handlers alive,
        // so they can still be asked about after the garden has gone.
        if (dynamic_cast<engine::TouchDelegate*>(node)) {
            into.emplace_back(node);
        }
        for (const auto& child : node->getChildren()) {
            collectHandlers(child.get(), into);
        }
    }
    // The home button (the overlay's when it shows), and yes to the question it asks: the garden is left.
    void leaveByHome(int finger = 1) {
        auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
        const engine::Node* home =
            overlay ? overlay->getHomeItem() : garden()->getShownButton(GameLayerBase::kHomeTag);
        ASSERT_NE(home, nullptr);
        pressWith(centreOf(home), finger);
        driver().wait(0.6);
        // The question needs its time to open before it is looked up. Its buttons are told apart
        // by the number stored in their user data, not by their place in the menu.
        if (const auto* dialog = dynamic_cast<const MyDialog*>(findInRunningScene("MyDialog"))) {
            for (const auto& button : dialog->getButtonMenu()->getChildren()) {
                if (button->getUserData() == reinterpret_cast<void*>(MyDialog::kYesButton)) {
                    pressWith(centreOf(button.get()), finger);
                }
            }
        }
        driver().wait(1.5);
    }
    // A frame runs after the touch and another after the lift, so that the game handles the two
    // apart.
    void pressWith(Point at, int finger) {
        driver().touchDown(at, finger);
        driver().runFrames(1);
        driver().touchUp(at, finger);
        driver().runFrames(1);
    }
    static engine::TouchDispatcher& dispatcher() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
};

// Where a wrong drop goes.
enum class Where { kOffScreen, kBetweenBeds, kDoneBed, kBesideTheBottle, kOnTheRim };

// One wrong drop: the step to play to, the tool to take there and the place to let it go. The name
// ends the test's name, so it must be unique and without spaces.
struct DropCase {
    const char* name;
    int step;
    int tag;
    Where where;
};
class WrongDrops : public GardenBadInput, public ::testing::WithParamInterface<DropCase> {
public:
    // Bed 1 given what the tool does, properly, before the wrong drop onto it.
    void finishFirstBed(int tag) {
        if (tag == Garden::kDiggingShovelTag) {
            // The stages count from 0 up to and including the last, so the pit takes kLastPitStage
            // + 1 digs. The other tools need a single stroke over the bed.
            for (int s = 0; s <= Field::kLastPitStage; ++s) {
                dig(0);
            }
        } else {
            stroke(tag, {bed(0)->getPosition()}, 1.0);
        }
    }
    static Point target(Where where) {
        // The rectangle is empty without a snail layer, so the two places at the bottle make sense
        // only for cases in the snail step.
        const engine::Rect drop =
            garden()->getSnailLayer() ? garden()->getSnailLayer()->getConfilctRect() : engine::Rect();
        switch (where) {
        case Where::kOffScreen:
            return offScreen();
        case Where::kBetweenBeds:
            // Halfway between the first two beds and then 150 points along y, to be clear of both.
            return (bed(0)->getPosition() + bed(1)->getPosition()) * 0.5f + Point(0, 150);
        case Where::kDoneBed:
            return bed(0)->getPosition();
        case Where::kBesideTheBottle:
            // Level with the middle of the drop area but 80 points left of its edge, so a near
            // miss.
            return {drop.getMinX() - 80, drop.getMidY()};
        case Where::kOnTheRim:
            // The bottle's shoulder just right of its mouth.
            return {drop.getMaxX() + 15, drop.getMinY() + 30};
        }
        return {};
    }
};

// A tool dropped off screen, between the beds or on a bed it has done already, and a snail beside the
// bottle or on its rim, changes nothing: the tool goes back to where it waits and can be taken again.
TEST_P(WrongDrops, ChangeNothingAndTheToolWaitsAgain) {
    const DropCase& c = GetParam();
    openGarden();
    ASSERT_TRUE(readyWith(c.step, c.tag)) << progress();
    if (c.where == Where::kDoneBed) {
        // The proper use of the tool has to come before the snapshot, or its own progress would
        // count as a change. The tool must then be ready a second time before it is dropped on the
        // finished bed.
        finishFirstBed(c.tag);
        ASSERT_TRUE(readyWith(c.step, c.tag)) << progress();
    }
    MovableItem* tool = readyTool(c.tag);
    // Read before the drag, as this is the place the tool has to return to.
    const Point home = tool->getStartLocation();
    const std::string before = progress();
    // Sowing the first bed properly may have made the seed sound, so the log is emptied before the
    // wrong drop.
    forgetSounds();
    carry(tool, target(c.where));
    // Looked at one frame after the lift, before the long wait gives the tool time to go home.
    EXPECT_TRUE(namespaceQV::QVVisibleRect::getMovableRect().containsPoint(tool->getPosition()))
        << "never carried off the screen";
    driver().wait(1.5);
    EXPECT_EQ(progress(), before);
    // An exact match, so the tool must come to rest on its starting place and not merely near it.
    EXPECT_EQ(tool->getPosition(), home);
    EXPECT_TRUE(tool->getTouchable());
    EXPECT_THAT(soundCalls(), ::testing::Not(::testing::Contains(::testing::HasSubstr("seed.mp3"))));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrongDrops,
    ::testing::Values(
        DropCase{"ShovelOffScreen", Garden::kDigging, Garden::kDiggingShovelTag, Where::kOffScreen},
        DropCase{"ShovelBetweenBeds", Garden::kDigging, Garden::kDiggingShovelTag, Where::kBetweenBeds},
        DropCase{"ShovelOnADugPit", Garden::kDigging, Garden::kDiggingShovelTag, Where::kDoneBed},
        DropCase{"SeedBagOffScreen", Garden::kSowing, Garden::kSeedBagTag, Where::kOffScreen},
        DropCase{"SeedBagBetweenBeds", Garden::kSowing, Garden::kSeedBagTag, Where::kBetweenBeds},
        DropCase{"SecondSeedOnASownBed", Garden::kSowing, Garden::kSeedBagTag, Where::kDoneBed},
        DropCase{"CoveringShovelOffScreen", Garden::kCovering, Garden::kPlantingShovelTag, Where::kOffScreen},
        DropCase{"CoveringShovelOnACoveredBed", Garden::kCovering, Garden::kPlantingShovelTag,
                 Where::kDoneBed},
        DropCase{"SnailOffScreen", Garden::kSnails, Garden::kSnailTag, Where::kOffScreen},
        DropCase{"SnailBesideTheBottle", Garden::kSnails, Garden::kSnailTag, Where::kBesideTheBottle},
        DropCase{"SnailOnTheRim", Garden::kSnails, Garden::kSnailTag, Where::kOnTheRim}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GardenBadInput, TheKettleCarriedOffScreenStaysWhole) {
    openGarden();
    ASSERT_TRUE(readyWith(Garden::kWatering, Garden::kKettleTag));
    MovableItem* kettle = readyTool(Garden::kKettleTag);
    // Two opposite corners, at (-300, -200) and (1700, 1300) from the visible origin, so that all
    // four sides are tried with the same kettle.
    for (Point corner : {offScreen(), offScreen() + Point(2000, 1500)}) {
        carry(kettle, corner);
        const engine::Rect box = kettle->boundingBox();
        // Asks less than the check for the wrong drops: some part of the kettle's box must still
        // be inside the movable area.
        EXPECT_TRUE(namespaceQV::QVVisibleRect::getMovableRect().intersectsRect(box));
        driver().wait(1.0);
        EXPECT_EQ(kettle->getPosition(), kettle->getStartLocation()) << "back at rest";
    }
    // Being carried may start the pour, so after the last return both its looping sound and its
    // water must be gone.
    EXPECT_FALSE(stillSounding("loop sound/watering.mp3"));
    EXPECT_EQ(garden()->getChildByTag(Garden::kWaterTag), nullptr);
}

struct EarlyCase {
    const char* name;
    int step;
};
class EarlyTaps : public GardenBadInput, public ::testing::WithParamInterface<EarlyCase> {};

// From the first frame of a step: taps on the beds, the big sun and the pet, and a drag from the tool
// still in its hint onto the first bed, do nothing: no swatter, no sun, nothing on the beds.
TEST_P(EarlyTaps, DoNothingBeforeTheirStep) {
    const int step = GetParam().step;
    openGarden();
    ASSERT_TRUE(playGoalsUntil([step] { return garden()->getStep() == step; }));
    // The last step's pictures settle; the new tool is still in its hint.
    driver().wait(0.9);
    // Taken after the pictures have settled, or the end of the previous step could be mistaken for
    // an effect of the taps.
    const std::string before = progress();
    forgetSounds();
    for (int k = 0; k < Garden::kBeds; ++k) {
        driver().tap(bed(k)->getPosition());
        // A second spot on the same bed, given in the bed's own coordinates, in case the first
        // falls on a part that does not react.
        driver().tap(bed(k)->convertToWorldSpace({150, 100}));
    }
    // The sun is not there at every step, and neither are the tools below; whatever is missing is
    // skipped.
    if (garden()->getSun()) {
        driver().tap(garden()->getSun()->getPosition());
    }
    driver().tap(centreOf(garden()->getChildByTag(Garden::kPetTag)));
    for (int tag :
         {Garden::kRakeTag, Garden::kDiggingShovelTag, Garden::kPlantingShovelTag, Garden::kKettleTag}) {
        if (auto* tool = dynamic_cast<MovableItem*>(garden()->getChildByTag(tag))) {
            driver().touchDown(centreOf(tool));
            driver().runFrames(1);
            // The finger moves by the distance from the tool's position to the bed, as in carry,
            // but in a single jump.
            driver().touchMove(centreOf(tool) + (bed(0)->getPosition() - tool->getPosition()));
            driver().runFrames(1);
            driver().touchUp(centreOf(tool) + (bed(0)->getPosition() - tool->getPosition()));
        }
    }
    driver().runFrames(2);
    EXPECT_EQ(progress(), before);
    EXPECT_EQ(findNodeOfType(garden(), "LittleSun"), nullptr);
    EXPECT_THAT(soundCalls(), ::testing::Not(::testing::Contains(::testing::HasSubstr("flyguy"))));
    // Doing nothing is not enough, as the early touches could also have jammed the step. This
    // takes the steps to be numbered in playing order.
    EXPECT_TRUE(reachStep(step + 1)) << "the step still plays on: " << progress();
}

INSTANTIATE_TEST_SUITE_P(Table, EarlyTaps,
                         ::testing::Values(EarlyCase{"Raking", Garden::kRaking},
                                           EarlyCase{"Digging", Garden::kDigging},
                                           EarlyCase{"Sowing", Garden::kSowing},
                                           EarlyCase{"Covering", Garden::kCovering},
                                           EarlyCase{"Watering", Garden::kWatering}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixty frames of tapping on the spot where one insect was; a swat counted again for the same
// insect would take the number left below kInsectsToSwat - 1.
TEST_F(GardenBadInput, QuickTapsOnOneInsectSwatItOnce) {
    openGarden();
    // The step can begin before the garden takes touches, so both are awaited; taps made too early
    // would be lost.
    ASSERT_TRUE(
        playGoalsUntil([] { return garden()->getStep() == Garden::kInsects && garden()->isTouchEnabled(); }));
    const engine::Node* insect = bed(1)->getChildByTag(Field::kFirstInsectTag);
    ASSERT_NE(insect, nullptr);
    // The insect's position is relative to its bed, while the driver works in world points. It is
    // worked out once, because the insect is gone after the swat.
    const Point at = bed(1)->convertToWorldSpace(insect->getPosition());
    for (int i = 0; i < 30; ++i) {
        driver().tap(at);
        driver().runFrames(2);
    }
    driver().wait(1.0);
    EXPECT_EQ(garden()->getInsectsLeft(), Garden::kInsectsToSwat - 1);
    EXPECT_EQ(bed(1)->getChildByTag(Field::kFirstInsectTag), nullptr);
    EXPECT_EQ(garden()->getStep(), Garden::kInsects);
}

TEST_F(GardenBadInput, TwoSeedBagsTappedAtOnceChooseOne) {
    openGarden();
    ASSERT_TRUE(playGoalsUntil([] { return garden()->getChildByTag(Garden::kSeedHintTag) != nullptr; }));
    // Gives the bags time to settle, so that the points collected next are still right when the
    // fingers come down.
    driver().wait(1.0);
    std::vector<Point> bags;
    for (engine::Node* bag : allOfType(garden()->getChildByTag(Garden::kSeedHintTag), "MyItemSprite")) {
        bags.push_back(centreOf(bag));
    }
    ASSERT_EQ(bags.size(), 3u);
    // Both fingers are down before a frame runs, so neither choice has a head start. The third bag
    // is tapped straight after the lifts, while the choice is still being carried out.
    driver().touchDown(bags[0], 1);
    driver().touchDown(bags[1], 2);
    driver().runFrames(1);
    driver().touchUp(bags[0], 1);
    driver().touchUp(bags[1], 2);
    driver().tap(bags[2]);
    driver().wait(1.0);
    EXPECT_EQ(allOfType(garden(), "MovableItem").size(), 1u) << "one bag to sow with";
    EXPECT_EQ(garden()->getChildByTag(Garden::kSeedHintTag), nullptr);
    // The beds must agree on the seed; two choices taken together could leave different seeds in
    // them.
    EXPECT_EQ(bed(0)->getSelectSeed(), bed(2)->getSelectSeed());
}

TEST_F(GardenBadInput, ALittleSunUnderTwoFingersCountsOnce) {
    openGarden();
    ASSERT_TRUE(playGoalsUntil(
        [] { return tappableLittleSun() != nullptr && garden()->getStep() == Garden::kWeather; }));
    // Read just before the touches, so the meter may rise by one kSunStep and no more. A sun
    // counted for both fingers would add two.
    const float before = garden()->getMeterBar()->getPercentage();
    const Point at = tappableLittleSun()->getPosition();
    driver().touchDown(at, 1);
    // Four points aside, so the second finger is on the same little sun without being at the same
    // point.
    driver().touchDown(at + Point(4, 0), 2);
    driver().runFrames(1);
    driver().touchUp(at, 1);
    driver().touchUp(at + Point(4, 0), 2);
    driver().wait(0.5);
    EXPECT_EQ(garden()->getMeterBar()->getPercentage(), before + Garden::kSunStep);
}

TEST_F(GardenBadInput, TwoSnailsCarriedAtOnceBothGoIntoTheBottle) {
    openGarden();
    ASSERT_TRUE(playGoalsUntil([] { return garden()->getSnailsLeft() == Garden::kSnailsToCatch; }));
    // Snails become ready one by one, so this waits up to 10 s for a second one, in steps of 0.1
    // s.
    for (int tries = 0; tries < 100 && readySnails().size() < 2; ++tries) {
        driver().wait(0.1);
    }
    const std::vector<MovableItem*> snails = readySnails();
    ASSERT_GE(snails.size(), 2u);
    // The counts are taken after the wait and compared by difference, so it does not matter how
    // many snails are in the bottle already.
    const int left = garden()->getSnailsLeft();
    const size_t inside = garden()->getSnailLayer()->getSnails().size();
    const engine::Rect drop = garden()->getSnailLayer()->getConfilctRect();
    const Point into(drop.getMidX(), drop.getMidY());
    // Each finger where only its snail is under it.
    const std::optional<Point> first = engine::PlayGoal::uncoveredPoint(*snails[0], {snails[1]});
    const std::optional<Point> second = engine::PlayGoal::uncoveredPoint(*snails[1], {snails[0]});
    // A snail wholly covered by the other has no free point, and one finger could then not be sure
    // to take its own snail.
    ASSERT_TRUE(first && second);
    const Point grips[2] = {*first, *second};
    for (int finger : {1, 2}) {
        driver().touchDown(grips[finger - 1], finger);
    }
    driver().runFrames(1);
    // The fingers move in turn within each frame, so both drags are under way at once. Unlike in
    // carry, it is the finger that ends in the middle of the drop area, with no allowance for
    // where it gripped the snail.
    for (int i = 1; i <= 10; ++i) {
        for (int finger : {1, 2}) {
            const Point from = grips[finger - 1];
            driver().touchMove(from + (into - from) * (static_cast<float>(i) / 10), finger);
        }
        driver().runFrames(1);
    }
    for (int finger : {1, 2}) {
        driver().touchUp(into, finger);
    }
    driver().wait(0.5);
    EXPECT_EQ(garden()->getSnailsLeft(), left - 2);
    EXPECT_EQ(garden()->getSnailLayer()->getSnails().size(), inside + 2);
}

// Every step, as the child meets it; in the snail step with snails already tumbling in the bottle.
struct StepCase {
    const char* name;
    int step;
    // The least number of snails to have in the bottle before the test goes on; 0 asks for
    // nothing.
    size_t inTheBottle;
};
const StepCase kEverySteps[] = {{"Raking", Garden::kRaking, 0},     {"Digging", Garden::kDigging, 0},
                                {"Sowing", Garden::kSowing, 0},     {"Covering", Garden::kCovering, 0},
                                {"Watering", Garden::kWatering, 0}, {"Insects", Garden::kInsects, 0},
                                {"Weather", Garden::kWeather, 0},   {"Snails", Garden::kSnails, 3},
                                {"Blooming", Garden::kBlooming, 0}, {"Done", Garden::kDone, 0}};

class AtEveryStep : public GardenBadInput, public ::testing::WithParamInterface<StepCase> {
public:
    void reachTheCase() {
        const StepCase& c = GetParam();
        // The last step is recognised by its overlay, not by the step's number, and the overlay
        // then gets a second to settle before it is used.
        if (c.step == Garden::kDone) {
            ASSERT_TRUE(playGoalsUntil([] { return findInRunningScene("WellDoneLayer") != nullptr; }));
            driver().wait(1.0);
            return;
        }
        ASSERT_TRUE(reachStep(c.step)) << progress();
        // The step is asked for again along with the snails, because playing on to fill the bottle
        // must not run past the step under test. Without a snail layer the step alone decides.
        ASSERT_TRUE(playGoalsUntil([&c] {
            return garden()->getStep() == c.step &&
                   (!garden()->getSnailLayer() ||
                    garden()->getSnailLayer()->getSnails().size() >= c.inTheBottle);
        })) << progress();
    }
};

// The back key asks to start over and a second press closes the question; the home button then leaves for
// the house, and nothing of the garden goes on: no touch handler, no water loop, no action or timer moves
// anything in it any more.
TEST_P(AtEveryStep, TheBackKeyAsksAndHomeLeavesNothingRunning) {
    openGarden();
    reachTheCase();
    driver().backKey();
    driver().wait(0.5);
    EXPECT_NE(findInRunningScene("MyDialog"), nullptr) << "the back key asks to start over";
    driver().backKey();
    driver().wait(0.5);
    ASSERT_EQ(findInRunningScene("MyDialog"), nullptr);

    // Holding the garden keeps it alive after its scene has gone, so that it can be searched for
    // anything still at work. The handlers are gathered before leaving, while they are still in
    // the tree.
    RefPtr<PlantingLayer> kept(garden());
    std::vector<RefPtr<engine::Node>> handlers;
    collectHandlers(kept.get(), handlers);
    leaveByHome();
    ASSERT_EQ(garden(), nullptr) << "still in the garden";
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    EXPECT_FALSE(stillSounding("loop sound/watering.mp3"));
    for (const RefPtr<engine::Node>& handler : handlers) {
        EXPECT_FALSE(dispatcher().hasDelegate(dynamic_cast<engine::TouchDelegate*>(handler.get())))
            << handler->typeName() << " still takes touches";
    }
    // The picture of the garden is taken after it was left. The notification and two more seconds
    // then give any observer, action or timer still attached a chance to change it, and the second
    // dump has to match.
    const std::string left = engine::dumpNode(*kept);
    engine::NotificationCenter::getInstance()->postNotification("AddLittleSun");
    driver().wait(2.0);
    EXPECT_EQ(engine::dumpNode(*kept), left) << "something still runs on the garden";
}

// The app sent to the background mid-step and brought back: the garden plays on to its overlay.
TEST_P(AtEveryStep, ABackgroundTripKeepsTheGardenPlayable) {
    openGarden();
    reachTheCase();
    driver().enterBackground();
    driver().wait(1.0);
    driver().enterForeground();
    driver().wait(0.5);
    // The water may loop after the return in the watering and blooming steps; in the others the
    // sound would be a leftover.
    EXPECT_FALSE(stillSounding("loop sound/watering.mp3") && garden()->getStep() != Garden::kWatering &&
                 garden()->getStep() != Garden::kBlooming);
    // In the Done case the overlay is up already, so this is met at once; the earlier steps have
    // to be played to the end.
    ASSERT_TRUE(playGoalsUntil([] { return findInRunningScene("WellDoneLayer") != nullptr; })) << progress();
}

INSTANTIATE_TEST_SUITE_P(Table, AtEveryStep, ::testing::ValuesIn(kEverySteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GardenBadInput, HomeWhileTheKettlePoursStopsTheWater) {
    openGarden();
    ASSERT_TRUE(readyWith(Garden::kWatering, Garden::kKettleTag));
    const Point grip = centreOf(readyTool(Garden::kKettleTag));
    // Holding the kettle is enough to start the pour, without a move. The first finger stays down
    // while the second one leaves by the home button.
    driver().touchDown(grip, 1);
    driver().wait(0.5);
    ASSERT_TRUE(stillSounding("loop sound/watering.mp3"));
    leaveByHome(2);
    EXPECT_EQ(garden(), nullptr);
    EXPECT_FALSE(stillSounding("loop sound/watering.mp3"));
    // The first finger lifts after its garden has gone; this touch must end without reaching the
    // kettle that it began on.
    driver().touchUp(grip, 1);
    driver().runFrames(2);
}

} // namespace
