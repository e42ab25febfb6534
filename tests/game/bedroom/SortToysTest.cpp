/*
 * Plays the toy sorting game through simulated touches and checks where toys land, what they count
 * for and when the round ends. A toy carried over its own kind's drop area flies to its place in
 * the box and is counted; released elsewhere it flies back to the floor. Most tests open the game
 * in SetUp, while those that need a certain screen or their own catalogue open it themselves.
 * Positions, z-orders and counts are read after a wait for the flight, except where a test looks
 * at the moment of release. The counts drive the sparkles, the cabinet's state and the closing
 * overlay.
 */
#include "BedroomSession.h"

#include "support/CasePrinters.h"

#include "support/LogCapture.h"
#include "support/OwnCatalogue.h"

#include "screens/ScreenShapes.h"
#include "utils/QVVisibleRect.h"

#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

#include <gmock/gmock.h>

using engine::Point;
using engine::Rect;
using ::testing::Contains;
using ::testing::StartsWith;

namespace {

using test_cases::PrintTo;

class SortToysTest : public BedroomSession {
protected:
    void SetUp() override { openToys(); }
    // Looks at the direct children of the toy screen and counts those that are particle systems,
    // so sparkles still playing out from earlier are included.
    static int sparkles() {
        int found = 0;
        for (const auto& child : toys()->getChildren()) {
            found += dynamic_cast<engine::ParticleSystem*>(child.get()) ? 1 : 0;
        }
        return found;
    }
    // Carries the toy to the point and lets its flight end.
    void drop(SortToys::Kind kind, int i, Point at) {
        carry(toys()->getToy(kind, i), at);
        // Without this wait the toy would still be in the air, neither counted nor back on the
        // floor.
        driver().wait(0.4);
    }
    static Point middle(const Rect& r) { return {r.getMidX(), r.getMidY()}; }
    void putAllAway() {
        for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
            for (int i = 0; i < toys()->getToyCount(kind); ++i) {
                drop(kind, i, middle(toys()->getDropArea(kind)));
            }
        }
    }
};

// The first and last tags of each kind are tried. 51050 lies between the blocks' and the dolls'
// tags and must belong to neither.
TEST(SortToysKinds, FollowFromTheTag) {
    EXPECT_EQ(SortToys::kindOfTag(51001), SortToys::kBlocks);
    EXPECT_EQ(SortToys::kindOfTag(51006), SortToys::kBlocks);
    EXPECT_EQ(SortToys::kindOfTag(51101), SortToys::kDolls);
    EXPECT_EQ(SortToys::kindOfTag(51105), SortToys::kDolls);
    EXPECT_EQ(SortToys::kindOfTag(50111), SortToys::kCars);
    EXPECT_EQ(SortToys::kindOfTag(50116), SortToys::kCars);
    EXPECT_EQ(SortToys::kindOfTag(51050), SortToys::kNoKind);
    EXPECT_EQ(SortToys::kindOfTag(-1), SortToys::kNoKind);
}

TEST_F(SortToysTest, TheBoxesDropAreasAndToysStandAsLaidOut) {
    for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
        EXPECT_EQ(toys()->getToyCount(kind), 5);
        const Rect area = toys()->getDropArea(kind);
        EXPECT_FLOAT_EQ(area.size.width, 220);
        // The area is lower than 170 points by the raise, so a toy can be over the bottom of a box
        // and still miss its drop area.
        EXPECT_FLOAT_EQ(area.size.height, 170 - SortToys::kDropAreaRaise);
        for (int i = 0; i < 5; ++i) {
            MovableItem* toy = toys()->getToy(kind, i);
            ASSERT_NE(toy, nullptr);
            EXPECT_GE(toy->getZOrder(), 1);
            EXPECT_LE(toy->getZOrder(), 10);
            // The z-order at the start is remembered in startZorder, as a toy that misses its box
            // has to return to it.
            EXPECT_EQ(toy->getZOrder(), toy->startZorder);
            EXPECT_TRUE(toy->getTouchable());
        }
    }
    EXPECT_EQ(toys()->getToysLeft(), 15);
}

// One release of a kind's first toy, with the aim given relative to a drop area so that the table
// does not depend on the layout.
struct Drop {
    const char* name;
    SortToys::Kind kind;
    // The box aimed at, which in some cases is not the toy's own.
    SortToys::Kind box;
    // Where in the box's drop area the toy lands: 0 the left or bottom edge, 1 the right or top edge.
    float across;
    float up;
    // Points below the drop area's bottom edge.
    float below;
    bool putAway;
};

class ToyDrops : public SortToysTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(ToyDrops, PutAwayOnlyOverTheirOwnBoxesDropArea) {
    const Drop& drop = GetParam();
    MovableItem* toy = toys()->getToy(drop.kind, 0);
    // The z-order and the floor place are noted before the carry, which lifts the toy above the
    // boxes.
    const int z = toy->getZOrder();
    const Point floor = toy->getStartLocation();
    const Rect area = toys()->getDropArea(drop.box);
    // Fractions outside 0 to 1 aim beside the box: with a width of 220, across = -1.5 is 330
    // points left of its left edge.
    carry(toy, {area.getMinX() + area.size.width * drop.across,
                area.getMinY() + area.size.height * drop.up - drop.below});
    EXPECT_EQ(toy->getZOrder(), SortToys::kHeldZ) << "held above the boxes while it flies";
    driver().wait(0.4);
    if (drop.putAway) {
        // The two names are easy to mix up: getStartPos is the toy's place in the box,
        // getStartLocation its place on the floor.
        EXPECT_EQ(toy->getPosition(), toy->getStartPos());
        EXPECT_EQ(toy->getZOrder(), SortToys::kPutAwayZ);
        EXPECT_FLOAT_EQ(toy->getScale(), SortToys::kPutAwayScale);
        EXPECT_FALSE(toy->getTouchable());
        EXPECT_EQ(toys()->getCount(drop.kind), 1);
        EXPECT_EQ(toys()->getToysLeft(), 14);
    } else {
        EXPECT_EQ(toy->getPosition(), floor);
        EXPECT_EQ(toy->getZOrder(), z) << "its own z-order again";
        EXPECT_TRUE(toy->getTouchable());
        EXPECT_EQ(toys()->getToysLeft(), 15);
    }
}

// The edges belong to the drop area: a toy exactly on the bottom edge or on a corner is put away,
// one a single point lower is not.
INSTANTIATE_TEST_SUITE_P(
    Table, ToyDrops,
    ::testing::Values(Drop{"BlockInTheMiddle", SortToys::kBlocks, SortToys::kBlocks, 0.5f, 0.5f, 0, true},
                      Drop{"CarOnTheBottomEdge", SortToys::kCars, SortToys::kCars, 0.5f, 0, 0, true},
                      Drop{"DollOnTheLeftTopCorner", SortToys::kDolls, SortToys::kDolls, 0, 1, 0, true},
                      Drop{"DollOverTheCarsBox", SortToys::kDolls, SortToys::kCars, 0.5f, 0.5f, 0, false},
                      Drop{"BlockOverTheDollsBox", SortToys::kBlocks, SortToys::kDolls, 0.5f, 0.5f, 0, false},
                      Drop{"CarOverItsBoxsBottom", SortToys::kCars, SortToys::kCars, 0.5f, 0, 25, false},
                      Drop{"BlockJustBelowTheEdge", SortToys::kBlocks, SortToys::kBlocks, 0.5f, 0, 1, false},
                      Drop{"CarOnTheFloor", SortToys::kCars, SortToys::kBlocks, -1.5f, 0.5f, 0, false}),
    [](const ::testing::TestParamInfo<Drop>& info) { return std::string(info.param.name); });

// The play mat of the background picture, in its points (y up): its outer edge, and the area inside its rim.
constexpr Rect kMatEdge(40, 32, 560, 540);
// The rim is 32 points wide on every side: 40 + 32 = 72 from the left, and 560 - 2 * 32 = 496
// across.
constexpr Rect kInsideTheRim(72, 64, 496, 476);

// The case is an index into the screen shapes.
class ToysOnTheMat : public BedroomSession, public ::testing::WithParamInterface<size_t> {
public:
    // The session needs its screen size when it is built, so the shape is read here; GoogleTest
    // sets the parameter before it makes the fixture.
    ToysOnTheMat() : BedroomSession(kScreenShapes[GetParam()].pixels) {}
};

TEST_P(ToysOnTheMat, EveryToyLiesWhollyOnTheMatWithItsMiddleInsideTheRim) {
    openToys();
    const engine::Sprite* background = toys()->getBackground();
    ASSERT_NE(background, nullptr);
    for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
        for (int i = 0; i < toys()->getToyCount(kind); ++i) {
            const MovableItem* toy = toys()->getToy(kind, i);
            const Rect box = toy->worldBoundingBox();
            // The mat is fixed in the background picture, which may be scaled and moved by the
            // screen's shape. Both corners of the toy's box are therefore taken into the picture's
            // points, and the size comes from their difference.
            const Point low = background->convertToNodeSpace(box.origin);
            const Point high = background->convertToNodeSpace({box.getMaxX(), box.getMaxY()});
            const Rect onMat(low, {high.x - low.x, high.y - low.y});
            // The whole box has to stay within the outer edge, but only its middle within the rim,
            // so a toy may overlap the rim.
            EXPECT_TRUE(namespaceQV::QVVisibleRect::JudgeContain(kMatEdge, onMat)) << toy->pictureName();
            EXPECT_TRUE(kInsideTheRim.containsPoint({onMat.getMidX(), onMat.getMidY()}))
                << toy->pictureName();
        }
    }
}

// The range leaves out its end, so it covers exactly the indices of the shapes table and grows
// with it.
INSTANTIATE_TEST_SUITE_P(Shapes, ToysOnTheMat, ::testing::Range<size_t>(0, kScreenShapes.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kScreenShapes[info.param].name);
                         });

TEST_F(SortToysTest, AToyCarriedOffScreenStopsAtTheEdge) {
    MovableItem* toy = toys()->getToy(SortToys::kDolls, 0);
    // The target lies 2000 points to the left, far off the screen, so the toy has to be held back
    // at the edge while the finger goes on.
    carry(toy, toy->getPosition() + Point(-2000, 0));
    EXPECT_GE(toy->getPositionX(), 0);
    EXPECT_LT(toy->getPositionX(), 20);
    driver().wait(0.4);
    // Released away from its box, the toy goes back to the floor and not to where the edge stopped
    // it.
    EXPECT_EQ(toy->getPosition(), toy->getStartLocation());
}

TEST_F(SortToysTest, ABoxSparklesOnceAtItsFifthToy) {
    const Point box = middle(toys()->getDropArea(SortToys::kCars));
    for (int i = 0; i < 4; ++i) {
        drop(SortToys::kCars, i, box);
    }
    EXPECT_EQ(toys()->getCount(SortToys::kCars), 4);
    EXPECT_EQ(sparkles(), 0);
    drop(SortToys::kCars, 4, box);
    // After the fifth toy the count equals kSparkled, the value that goes with a box whose sparkle
    // has been set off.
    EXPECT_EQ(toys()->getCount(SortToys::kCars), SortToys::kSparkled);
    EXPECT_EQ(sparkles(), 1);
}

TEST_F(SortToysTest, TheFirstToyPutAwayTidiesTheCabinet) {
    // Taken while the toys are open, because they are the way to their owner; the next button
    // closes them below.
    SortRoomLayer* bedroom = toys()->getOwner();
    drop(SortToys::kBlocks, 0, middle(toys()->getDropArea(SortToys::kBlocks)));
    EXPECT_EQ(bedroom->getCabinetState(), SortRoomLayer::kToyPutAway);
    drop(SortToys::kBlocks, 1, middle(toys()->getDropArea(SortToys::kBlocks)));
    // The second toy leaves the state as it is. The cabinet only becomes tidy once the player has
    // gone back to the bedroom.
    EXPECT_EQ(bedroom->getCabinetState(), SortRoomLayer::kToyPutAway);
    driver().tap(centreOf(toys()->getShownButton(GameLayerBase::kNextTag)));
    driver().wait(1);
    EXPECT_EQ(room(), bedroom);
    EXPECT_EQ(bedroom->getCabinetState(), SortRoomLayer::kCabinetTidy);
}

TEST_F(SortToysTest, TheOverlayComesAfterTheLastSlideAndResetLetsItBePlayedAgain) {
    for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
        for (int i = 0; i < 5; ++i) {
            // Fourteen toys are put away here. The last doll is kept for a carry without a wait,
            // so that the moment of its release can be looked at.
            if (kind == SortToys::kDolls && i == 4) {
                break;
            }
            drop(kind, i, middle(toys()->getDropArea(kind)));
        }
    }
    carry(toys()->getToy(SortToys::kDolls, 4), middle(toys()->getDropArea(SortToys::kDolls)));
    EXPECT_FALSE(overlayShown()) << "not at the release";
    // The overlay comes with the end of the last toy's flight, so it is looked for after the same
    // wait as in drop.
    driver().wait(0.4);
    ASSERT_TRUE(overlayShown());
    driver().wait(2);
    EXPECT_THAT(soundCalls(), Contains(StartsWith("play sound/complete.mp3")));

    toys()->onResetButtonClicked();
    driver().runFrames(1);
    // After the reset all fifteen toys count as left again, lie on the floor and answer to touch.
    EXPECT_EQ(toys()->getToysLeft(), 15);
    EXPECT_NE(toys()->getShownButton(GameLayerBase::kNextTag), nullptr);
    for (SortToys::Kind kind : {SortToys::kBlocks, SortToys::kCars, SortToys::kDolls}) {
        for (int i = 0; i < 5; ++i) {
            MovableItem* toy = toys()->getToy(kind, i);
            EXPECT_TRUE(toy->getTouchable());
            EXPECT_EQ(toy->getPosition(), toy->getStartLocation());
        }
    }
    // The first round's overlay has to go, or the last check would find it instead of a new one.
    findInRunningScene("WellDoneLayer")->removeFromParent(true);
    // Sparkles left from the first round would otherwise be counted in the check after the second.
    ASSERT_TRUE(waitFor([] { return sparkles() == 0; }, 10)) << "the first sparkles have played out";
    putAllAway();
    EXPECT_EQ(sparkles(), 0) << "the boxes do not sparkle a second time";
    EXPECT_TRUE(overlayShown());
}

TEST_F(SortToysTest, TwoFingersCarryTwoToys) {
    MovableItem* block = toys()->getToy(SortToys::kBlocks, 2);
    MovableItem* car = toys()->getToy(SortToys::kCars, 2);
    const Point blockAt = centreOf(block);
    const Point carAt = centreOf(car);
    // The touches carry the ids 1 and 2 and overlap in time, so each toy has to follow its own
    // finger. The moves are only 10 points or so, which reaches no box, and both toys return to
    // the floor.
    driver().touchDown(blockAt, 1);
    driver().touchDown(carAt, 2);
    driver().runFrames(1);
    driver().touchMove(blockAt + Point(10, 10), 1);
    driver().touchMove(carAt + Point(-10, 0), 2);
    driver().runFrames(1);
    driver().touchUp(blockAt + Point(10, 10), 1);
    driver().touchUp(carAt + Point(-10, 0), 2);
    driver().wait(0.5);
    EXPECT_EQ(block->getPosition(), block->getStartLocation());
    EXPECT_EQ(car->getPosition(), car->getStartLocation());
    EXPECT_TRUE(block->getTouchable());
    EXPECT_TRUE(car->getTouchable());
}

// Has no SetUp that opens the game, because a test must put its own catalogue in place before the
// toys are made from it.
class SortToysCatalogue : public BedroomSession {
protected:
    static bool logged(const LogCapture& log, const std::string& part) {
        const std::vector<std::string> lines = log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    void putAway(SortToys::Kind kind) {
        const Rect box = toys()->getDropArea(kind);
        for (int i = 0; i < toys()->getToyCount(kind); ++i) {
            carry(toys()->getToy(kind, i), {box.getMidX(), box.getMidY()});
            driver().wait(0.4);
        }
    }
};

TEST_F(SortToysCatalogue, NoDollsStillOpensAndFinishes) {
    // The catalogue and the log capture both come before openToys, which reads the one and writes
    // to the other.
    const OwnCatalogue dolls("dolls.json", R"({"dolls": []})");
    const LogCapture log;
    openToys();
    EXPECT_TRUE(logged(log, "the catalogue holds no dolls"));
    // Five blocks and five cars remain, and putting those away must be enough to end the round.
    EXPECT_EQ(toys()->getToysLeft(), 10);
    putAway(SortToys::kBlocks);
    putAway(SortToys::kCars);
    EXPECT_TRUE(overlayShown());
}

TEST_F(SortToysCatalogue, AToyWithoutItsPlaceInTheBoxGoesToTheBoxsMiddle) {
    // The first block has a floor place only, while the second also has pos2, its place in the
    // box. The first must therefore end up in the middle of the drop area.
    const OwnCatalogue blocks(
        "blocks.json", R"({"blocks": [{"pos1": "{110,520}"}, {"pos1": "{300,470}", "pos2": "{687,612}"}]})");
    const LogCapture log;
    openToys();
    EXPECT_TRUE(logged(log, "has no place in its box"));
    EXPECT_EQ(toys()->getToysLeft(), 2 + 5 + 5);
    putAway(SortToys::kBlocks);
    const Rect box = toys()->getDropArea(SortToys::kBlocks);
    EXPECT_EQ(toys()->getToy(SortToys::kBlocks, 0)->getPosition(), Point(box.getMidX(), box.getMidY()));
    EXPECT_EQ(toys()->getCount(SortToys::kBlocks), 2) << "fewer than five: that box never sparkles";
    // The round still ends only when the other two kinds are away as well, with twelve toys
    // instead of fifteen.
    putAway(SortToys::kCars);
    putAway(SortToys::kDolls);
    EXPECT_TRUE(overlayShown());
}

} // namespace
