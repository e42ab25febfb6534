/*
 * Plays the drying activity in the launched game and checks the scene tree, the recorded sounds
 * and the log against what a player should meet. The fixture opens the activity from the house,
 * moves clothes with a simulated finger and advances frames, and the tests read the state between
 * those steps. A model index from 1 to 12 ties a tray clothe to its one outline, and both tags are
 * derived from it. Tests that drag clothes through the fixture call openAndSettle first, because
 * the line and the tray pan by themselves after opening and would carry the targets away. An
 * outline is scrolled into view before its rectangle is read, since scrolling moves that
 * rectangle.
 */
#include "DrySession.h"

#include "DataContainer/DataContainer.h"
#include "frame/TipLayer.h"
#include "frame/WellDoneLayer.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/GoalPlayer.h"
#include "support/LogCapture.h"
#include "utils/MyItemSprite.h"

#include <gmock/gmock.h>

using engine::Point;
using engine::Rect;
using namespaceQV::QVVisibleRect;
using ::testing::Contains;

namespace {

using test_cases::PrintTo;

using DryTest = DrySession;

// A missing node gives an empty name, so a comparison with an expected picture fails with a
// readable message instead of reading through null.
std::string pictureOf(const engine::Node* node) {
    return node ? node->pictureName() : "";
}
// Touches travel as fractions of the screen, so a position reached by a finger is exact to a few thousandths.
void expectNear(Point actual, Point expected, const char* what) {
    // Both axes use the non-fatal form, so one failure reports x and y together and the test goes
    // on.
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

TEST_F(DryTest, BuildsTheOutlinesInCatalogueOrderAndTheTrayInItsFixedOrder) {
    // The capture has to exist before openDrying, because the model tag lines counted below are
    // written while the scene is being opened.
    const LogCapture log;
    openDrying();
    DryClothes* scene = dry();
    EXPECT_EQ(scene->getHungCount(), 0);
    EXPECT_EQ(scene->getClothesToHang(), 12);

    // Outlines: side by side 100 apart in catalogue order, top edges on the container's top.
    const std::vector<DryClothe> records = DataContainer::getInstance()->getallDryClothes();
    // Both sizes are asserted fatally, since the loop below indexes the records and the outlines
    // with the same i.
    ASSERT_EQ(records.size(), 12u);
    const auto& outlines = scene->getLineContainer()->getChildren();
    ASSERT_EQ(outlines.size(), 12u);
    // The outlines differ in width, so the expected left edge is accumulated: the first stands at
    // 0, and after one 150 wide the next stands at 250.
    float x = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].itemName);
        auto* place = dynamic_cast<LittleClothe*>(outlines[i].get());
        ASSERT_NE(place, nullptr);
        const int model = DryClothes::modelIndexOf(records[i]);
        // Model indexes start at 1, so the first outline tag is 3112.
        EXPECT_EQ(place->getTag(), 3111 + model);
        // With the anchor at the upper left corner, a position at height 218 hangs the outline by
        // its top edge, whatever its own height is.
        EXPECT_EQ(place->getAnchorPoint(), Point(0, 1));
        EXPECT_EQ(place->getPosition(), Point(x, 218));
        EXPECT_EQ(pictureOf(place->getClotheSprite()), "drying/clothes/" + records[i].itemName + "_1.png");
        x += place->getContentSize().width + 100;
        EXPECT_EQ(log.count("the model tag is " + std::to_string(model)), 1);
    }
    // After the loop x still holds the gap of 100 behind the last outline; taking off 20 leaves 80
    // points of free line at the right end.
    EXPECT_EQ(scene->getLineContainer()->getContentSize(), engine::Size(x - 20, 218));

    // The tray: the coloured clothes 1 to 6, then the white ones, each matching one outline.
    const DragItemLayer::ItemArray& items = tray()->getItems();
    ASSERT_EQ(items.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const ItemBase* item = items[static_cast<size_t>(i)].get();
        const std::string set = i < 6 ? "colours" : "white";
        // The number restarts with the second set: i = 5 gives colours_6, i = 6 gives white_1 and
        // i = 11 gives white_6.
        EXPECT_EQ(pictureOf(item), "drying/clothes/" + set + "_" + std::to_string(i % 6 + 1) + ".png");
        EXPECT_EQ(item->getTag(), 3334 + i);
        EXPECT_EQ(item->getScale(), 0.8f);
        EXPECT_TRUE(item->getTouchable());
        ASSERT_NE(scene->outlineOf(item), nullptr);
        // Tray tags start at 3334 and outline tags at 3112, so a matching pair is always 222
        // apart: clothe 3340, the first white one, belongs to outline 3118.
        EXPECT_EQ(scene->outlineOf(item)->getTag(), item->getTag() - 222);
    }
}

TEST_F(DryTest, LaysOutTheLineTheTrayAndTheHintByTheVisibleArea) {
    openDrying();
    DryClothes* scene = dry();
    const engine::Size visible = QVVisibleRect::getGlvisibleSize();

    engine::ScrollView* view = scene->getLineScrollView();
    // The window is as high as the container, 218, which leaves nothing to scroll vertically.
    EXPECT_EQ(view->getViewSize(), engine::Size(visible.width, 218));
    EXPECT_EQ(view->getPosition(), QVVisibleRect::getPosition(512, 469, false, false, false));
    EXPECT_FALSE(view->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(view->getTouchPriority(), 1);
    EXPECT_EQ(view->getZOrder(), 9);
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Horizontal);
    EXPECT_EQ(view->getContainer(), scene->getLineContainer());
    const float lineWidth = scene->getLineContainer()->getContentSize().width;
    EXPECT_EQ(view->getContentOffset(), Point(visible.width - lineWidth, 0)) << "the right end first";

    // The string is looked up by its picture among the scene's direct children; if none carries
    // it, the pointer stays null and the assertion after the loop stops the test.
    engine::Node* line = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (pictureOf(child) == "drying/string.png") {
            line = child;
        }
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getZOrder(), 8);
    // The string is stretched to span the screen. The product is compared as floats because the
    // scale comes with rounding.
    EXPECT_FLOAT_EQ(line->getScaleX() * line->getContentSize().width, visible.width);
    EXPECT_EQ(line->getPosition(), Point(QVVisibleRect::getCenterOfScene().x,
                                         QVVisibleRect::getPosition(0, 659, false, false, false).y));

    DragItemLayer* items = tray();
    EXPECT_EQ(items->getZOrder(), 8);
    EXPECT_EQ(items->getPosition(), QVVisibleRect::getOriginalPoint());
    const Rect window = items->getClip()->boundingBox();
    // Half the visible width less half the window's width centres the window. The box is relative
    // to the tray, which itself stands at the visible origin.
    EXPECT_EQ(window.origin, Point(visible.width * 0.5f - window.size.width * 0.5f, 140));
    // The tray counts its offset the other way round from the line's scroll view: its far end is
    // the positive difference of content and window width.
    EXPECT_EQ(items->getContentOffset().x, items->getScrollContentSize().width - window.size.width)
        << "the tray shows its far end first";

    auto* hint = dynamic_cast<TipLayer*>(findInRunningScene("TipLayer"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(pictureOf(hint->getChildByTag(TipLayer::kHintTag)), "ui/prompt/drying.png");
    EXPECT_NE(scene->getChildByTag(GameLayerBase::kNextTag), nullptr) << "the next arrow from the start";
    EXPECT_NE(scene->getChildByTag(GameLayerBase::kHomeTag), nullptr);
}

TEST_F(DryTest, TheLineShowsItsRightEndForThreeSecondsThenPansToItsLeftEnd) {
    openDrying();
    engine::ScrollView* view = dry()->getLineScrollView();
    const Point rightEnd = view->getContentOffset();
    // Stops just short of three seconds, leaving room for the frames openDrying has already run;
    // the next 0.1 s then crosses the moment the pan starts.
    driver().wait(2.95);
    EXPECT_EQ(view->getContentOffset(), rightEnd);
    driver().wait(0.1);
    EXPECT_TRUE(view->isAnimatingOffset());
    // The offset climbs from its negative start towards 0, so a larger x means the pan is under
    // way to the left end.
    EXPECT_GT(view->getContentOffset().x, rightEnd.x);
    driver().wait(0.5);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    EXPECT_NEAR(tray()->getContentOffset().x, 0, 0.01) << "the tray glided back to its first clothe";
}

// Each outline's pegs: two of one kind on the record's points, or the single peg for a one-peg clothe.
TEST_F(DryTest, EveryOutlineHangsFromPegsOnItsRecordsPoints) {
    openDrying();
    bool onePegSeen = false;
    for (const DryClothe& record : DataContainer::getInstance()->getallDryClothes()) {
        SCOPED_TRACE(record.itemName);
        // The outline is found through the record's model index and not through its place in the
        // catalogue, so this test does not depend on the order.
        LittleClothe* place = outline(DryClothes::modelIndexOf(record));
        ASSERT_NE(place, nullptr);
        std::vector<const engine::Node*> pegs;
        for (const auto& child : place->getChildren()) {
            // Every child other than the clothe's picture is taken for a peg, so giving an outline
            // a further child of another kind would break the counts below.
            if (child.get() != place->getClotheSprite()) {
                pegs.push_back(child);
                EXPECT_EQ(child->getZOrder(), LittleClothe::kPegZ);
            }
        }
        EXPECT_EQ(place->getClotheSprite()->getZOrder(), LittleClothe::kClotheZ);
        EXPECT_EQ(place->getClotheSprite()->getPosition(), Point(0, 0));
        EXPECT_EQ(place->getClotheSprite()->getAnchorPoint(), Point(0, 0));
        EXPECT_EQ(place->getClotheSize(), place->getClotheSprite()->getContentSize());
        ASSERT_FALSE(pegs.empty());
        EXPECT_EQ(pegs[0]->getPosition(), record.leftPoint);
        // The outline is as wide as its picture but reaches up to half a peg above the peg's
        // point: a point at height 200 with a peg 40 high gives a height of 220.
        EXPECT_EQ(place->getContentSize(),
                  engine::Size(place->getClotheSize().width,
                               record.leftPoint.y + pegs[0]->getContentSize().height * 0.5f));
        // A right point of (0, 0) marks a record with one peg, which has its own picture; the
        // checks for a pair do not apply to it.
        if (record.rightPoint == Point(0, 0)) {
            onePegSeen = true;
            ASSERT_EQ(pegs.size(), 1u);
            EXPECT_EQ(pictureOf(pegs[0]), "drying/clamp/clamp_5.png");
            continue;
        }
        ASSERT_EQ(pegs.size(), 2u);
        EXPECT_EQ(pegs[1]->getPosition(), record.rightPoint);
        const std::string pegs13 = "drying/clamp/clamp_1.png drying/clamp/clamp_3.png";
        const std::string pegs24 = "drying/clamp/clamp_2.png drying/clamp/clamp_4.png";
        // The two names are joined so that the pair is judged as a whole: 1 goes with 3 and 2 with
        // 4, and a mix such as 1 with 4 fails although each picture is valid alone.
        const std::string shown = pictureOf(pegs[0]) + " " + pictureOf(pegs[1]);
        EXPECT_TRUE(shown == pegs13 || shown == pegs24) << shown;
        // The pegs sit on the picture's top edge.
        EXPECT_GT(record.leftPoint.y, place->getClotheSize().height * 0.8f);
        EXPECT_EQ(record.leftPoint.y, record.rightPoint.y) << "a level line";
    }
    // Without a one-peg record in the catalogue the branch above would never run and the test
    // would pass without having checked it.
    EXPECT_TRUE(onePegSeen) << "at least one clothe hangs from one peg";
}

TEST_F(DryTest, APulledClotheLeavesTheTrayWhereItShowsAndFollowsTheFinger) {
    openAndSettle();
    const LogCapture log;
    MovableItem* item = clothe(1);
    // Read before the pull, because lifting the clothe gives it a new parent and its position is
    // then counted in the scene instead of the tray.
    const Point inTray = item->getPosition();
    const Point onScreen = tray()->convertToWorld(inTray);
    pickUp(1);
    EXPECT_EQ(item->getParent(), dry());
    EXPECT_EQ(item->getZOrder(), DryClothes::kDraggedZ);
    EXPECT_EQ(item->getScale(), 1.1f);
    expectNear(item->getPosition(), onScreen, "the pull that lifts it does not move it");
    // The item remembers its place in the tray's coordinates even while it hangs in the scene.
    EXPECT_EQ(item->getStartPos(), inTray);
    char expected[64];
    // The %g format drops trailing zeros, so 120.0 is expected in the log as 120.
    std::snprintf(expected, sizeof expected, "开始坐标 {x:%g,y:%g}", inTray.x, inTray.y);
    EXPECT_EQ(log.count(expected), 1);

    driver().touchMove(fingerAt() + Point(40, 120));
    driver().runFrames(1);
    expectNear(item->getPosition(), onScreen + Point(40, 120), "it follows");
    // Its lower left corner may not leave the movable area: that move is refused, the next one counts.
    const Point before = item->getPosition();
    // The finger already stands 40 right and 120 up from the point held in fingerAt, which these
    // direct moves do not update. This move is therefore purely sideways, by twice the width of
    // the movable area, and must end outside it.
    const Point farLeft = fingerAt() + Point(40 - 2 * QVVisibleRect::getMovableRect().size.width, 120);
    driver().touchMove(farLeft);
    driver().runFrames(1);
    EXPECT_EQ(item->getPosition(), before);
    // The clothe follows the change since the last finger position, even when that last move was
    // refused. From (40, 120) this step of (-10, -30) leads to (30, 90), although the finger
    // itself is far off to the left.
    driver().touchMove(farLeft + Point(-10, -30));
    driver().runFrames(1);
    expectNear(item->getPosition(), onScreen + Point(30, 90), "a small move from there counts again");
    driver().touchUp(farLeft + Point(-10, -30));
    driver().runFrames(1);
}

TEST_F(DryTest, ARightDropPegsTheClotheOntoItsOutlineAndClosesTheTray) {
    openAndSettle();
    const int model = 1;
    bringIntoLine(model);
    LittleClothe* place = outline(model);
    MovableItem* item = clothe(model);
    // The scene lets go of the flying clothe at the end of its flight; this reference keeps the
    // object alive so that its missing parent can still be read.
    const engine::RefPtr<MovableItem> kept(item);
    const float secondWidth = clothe(2)->getContentSize().width;
    // Opening and scrolling may have made sounds of their own; clearing them here leaves only
    // those of the drop.
    forgetSounds();
    const LogCapture log;
    dropAt(model, middle(place->getclotheBouning()));
    EXPECT_EQ(countSounds(kRight), 1);
    EXPECT_EQ(countSounds(kWrong), 0);
    EXPECT_EQ(dry()->getHungCount(), 1);
    EXPECT_FALSE(item->getTouchable());
    EXPECT_EQ(item->getScale(), 0.8f) << "released";
    ASSERT_EQ(tray()->getItems().size(), 11u);
    // Tray clothes are placed by the middle of their lower edge, so the first one stands at half
    // its width: one 200 wide is at x = 100.
    EXPECT_EQ(clothe(2)->getPosition(), Point(secondWidth * 0.5f, 0))
        << "the next clothe moved up to the start";
    // The lambda is called on the spot and rebuilds the logged rectangle from the outline, so the
    // expected text does not hard-code a layout.
    EXPECT_EQ(log.count("the bouningbox2 is " +
                        [&] {
                            const Rect r = place->getclotheBouning();
                            char text[128];
                            std::snprintf(text, sizeof text,
                                          "{original.x:%g,original.y:%g, size.width:%g,size.height:%g}",
                                          r.origin.x, r.origin.y, r.size.width, r.size.height);
                            return std::string(text);
                        }()),
              1);

    // It flies onto the outline, grows a little and settles; the outline then shows the clothe itself.
    driver().wait(0.25);
    const Rect target = place->getclotheBouning();
    EXPECT_NEAR(item->getPositionX(), target.getMidX(), 0.01);
    // The clothe's position is its lower middle, hence the target's bottom edge is compared here
    // and not its centre.
    EXPECT_NEAR(item->getPositionY(), target.getMinY(), 0.01)
        << "its middle over the outline's when unscaled";
    EXPECT_GT(item->getScale(), 0.8f);
    // While the clothe is still in the air the outline keeps its own picture; the swap comes when
    // the flight ends.
    EXPECT_EQ(pictureOf(place->getClotheSprite()), "drying/clothes/colours_1_1.png");
    driver().wait(0.35);
    EXPECT_EQ(item->getParent(), nullptr) << "the flying clothe has gone";
    EXPECT_EQ(pictureOf(place->getClotheSprite()), "drying/clothes/colours_1.png");
    // The swapped picture must keep the outline's size, or the clothe would jump when it replaces
    // the flying one.
    EXPECT_EQ(place->getClotheSprite()->getContentSize(), place->getClotheSize());
}

// Where the drop point lies: a share of the outline's picture from its lower left corner, then points past
// it.
struct EdgeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    Point share;
    // Added after the share, in points, to step just over an edge without knowing the picture's
    // size.
    Point past;
    bool hangs;
};

class DropEdges : public DrySession, public ::testing::WithParamInterface<EdgeCase> {};

// The position is set directly and the drop handler called by hand, because a touch is too coarse
// to hit an edge exactly. The clothe is still picked up first, so that the scene holds it as it
// would in play.
TEST_P(DropEdges, TheOutlinesEdgesCount) {
    openAndSettle();
    const int model = 1;
    bringIntoLine(model);
    pickUp(model);
    MovableItem* item = clothe(model);
    const Rect place = outline(model)->getclotheBouning();
    // For an outline at x = 100 that is 200 wide, a share of 1 gives 300, the right edge itself,
    // and 0.5 past it gives 300.5, which must miss.
    const Point at(place.origin.x + place.size.width * GetParam().share.x + GetParam().past.x,
                   place.origin.y + place.size.height * GetParam().share.y + GetParam().past.y);
    // A drop is judged at half the clothe's unscaled height above its position, so that height is
    // taken off to bring the judged point exactly to the chosen one.
    item->setPosition(at - Point(0, item->getContentSize().height * 0.5f));
    dry()->ItemDidBackToStartLocation(item);
    EXPECT_EQ(dry()->getHungCount(), GetParam().hangs ? 1 : 0);
    EXPECT_EQ(item->getParent() == dry(), GetParam().hangs) << "a hung clothe flies, others go back";
    // The finger is still down from pickUp. Its release reaches a clothe that has already been
    // judged, and must neither hang it a second time nor undo the result.
    driver().touchUp(fingerAt());
    driver().runFrames(1);
    EXPECT_EQ(dry()->getHungCount(), GetParam().hangs ? 1 : 0) << "the finger's release changes nothing";
}

// The edges belong to the outline, corners included, while half a point beyond any of the four
// sides is already a miss.
INSTANTIATE_TEST_SUITE_P(Table, DropEdges,
                         ::testing::Values(EdgeCase{"OnTheLeftEdge", {0, 0.5f}, {0, 0}, true},
                                           EdgeCase{"OnTheRightEdge", {1, 0.5f}, {0, 0}, true},
                                           EdgeCase{"OnTheTopEdge", {0.5f, 1}, {0, 0}, true},
                                           EdgeCase{"OnTheBottomEdge", {0.5f, 0}, {0, 0}, true},
                                           EdgeCase{"OnACorner", {1, 1}, {0, 0}, true},
                                           EdgeCase{"JustLeftOfIt", {0, 0.5f}, {-0.5f, 0}, false},
                                           EdgeCase{"JustRightOfIt", {1, 0.5f}, {0.5f, 0}, false},
                                           EdgeCase{"JustAboveIt", {0.5f, 1}, {0, 0.5f}, false},
                                           EdgeCase{"JustBelowIt", {0.5f, 0}, {0, -0.5f}, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

// A clothe let go somewhere other than on its own outline.
struct WrongDrop {
    const char* name;
    // The point in design coordinates, or the middle of another clothe's outline when that is not 0.
    Point designPoint;
    // Model indexes start at 1, which leaves 0 free to mean that the design point is used.
    int otherOutline;
    // Not every miss is heard: a clothe let go low on the screen returns silently.
    bool wrongSound;
};

class WrongDrops : public DrySession, public ::testing::WithParamInterface<WrongDrop> {
public:
    // A wide screen, drawn small: the layout of every 16:9 screen, whose movable area overhangs the visible.
    WrongDrops() : DrySession({640, 360}) {}
};

TEST_P(WrongDrops, SendTheClotheBackIntoTheTray) {
    openAndSettle();
    const int model = 1;
    MovableItem* item = clothe(model);
    const Point home = item->getPosition();
    Point to =
        QVVisibleRect::getPosition(GetParam().designPoint.x, GetParam().designPoint.y, false, false, false);
    // The outline has to be scrolled into view before its middle is read, since the scrolling
    // changes that point; it then replaces the one worked out from the design coordinates.
    if (GetParam().otherOutline != 0) {
        bringIntoLine(GetParam().otherOutline);
        to = middle(outline(GetParam().otherOutline)->getclotheBouning());
    }
    forgetSounds();
    dropAt(model, to);
    EXPECT_EQ(countSounds(kWrong), GetParam().wrongSound ? 1 : 0);
    EXPECT_EQ(countSounds(kRight), 0);
    // The clothe must be a child of the tray's container again, because its position is compared
    // with one taken there before the pull.
    EXPECT_EQ(item->getParent(), tray()->getContainer());
    EXPECT_EQ(item->getPosition(), home) << "back at its place in the tray";
    EXPECT_EQ(item->getScale(), 0.8f);
    EXPECT_TRUE(item->getTouchable());
    EXPECT_EQ(dry()->getHungCount(), 0);
    EXPECT_EQ(tray()->getItems().size(), 12u);
    EXPECT_EQ(pictureOf(outline(model)->getClotheSprite()), "drying/clothes/colours_1_1.png");

    // It can be taken again and hung.
    hang(model);
    EXPECT_EQ(dry()->getHungCount(), 1);
}

// The sound depends on the height of the drop: the rows at 330 and below are silent, those at 500
// and above play it, as do the drops on a foreign outline. Rows beyond the screen also cover a
// finger that goes where the clothe cannot follow.
INSTANTIATE_TEST_SUITE_P(Table, WrongDrops,
                         ::testing::Values(WrongDrop{"OnAnotherOutline", {}, 2, true},
                                           WrongDrop{"OnAWhiteOutline", {}, 7, true},
                                           WrongDrop{"HighInTheSky", {512, 700}, 0, true},
                                           WrongDrop{"BelowTheMiddle", {512, 330}, 0, false},
                                           WrongDrop{"BackOnTheTray", {300, 200}, 0, false},
                                           WrongDrop{"AboveTheScreen", {512, 900}, 0, true},
                                           WrongDrop{"PastTheRightEdge", {1400, 500}, 0, true},
                                           WrongDrop{"PastTheLeftEdge", {-300, 500}, 0, true},
                                           WrongDrop{"BelowTheScreen", {512, -150}, 0, false}),
                         [](const ::testing::TestParamInfo<WrongDrop>& info) {
                             return std::string(info.param.name);
                         });

class DryFinish : public DrySession {
public:
    DryFinish() : DrySession({640, 360}) {}
};

TEST_F(DryFinish, TheTwelfthClotheSinksTheTrayAndBringsTheOverlayThenResetPlaysAgain) {
    openAndSettle();
    DryClothes* scene = dry();
    forgetSounds();
    // Stops one short of the full count, so the state just before the finish can be checked with
    // the tray still in place.
    for (int m = 1; m < DryClothes::kClothesCount; ++m) {
        hang(m);
        driver().wait(0.5);
    }
    EXPECT_EQ(scene->getHungCount(), 11);
    EXPECT_EQ(countSounds(kRight), 11);
    EXPECT_EQ(countSounds(kWrong), 0);
    ASSERT_NE(tray(), nullptr);
    DragItemLayer* sinking = tray();
    // The scene gives the tray up once it has sunk; this reference keeps it readable for the
    // position and parent checks that follow.
    const engine::RefPtr<DragItemLayer> kept(sinking);
    const Point trayAt = sinking->getPosition();

    hang(DryClothes::kClothesCount);
    EXPECT_EQ(scene->getHungCount(), 12);
    EXPECT_TRUE(sinking->getItems().empty());
    // The three waits sample the ending: at 0.25 s the tray still rests, at 0.55 s it is on its
    // way down with no overlay yet, and at 0.85 s it is 500 lower, removed, and the overlay is up.
    driver().wait(0.25);
    EXPECT_EQ(sinking->getPosition(), trayAt) << "the tray waits 0.3 s";
    driver().wait(0.3);
    EXPECT_LT(sinking->getPositionY(), trayAt.y);
    EXPECT_EQ(findInRunningScene("WellDoneLayer"), nullptr);
    driver().wait(0.3);
    EXPECT_EQ(sinking->getPosition(), trayAt - Point(0, 500));
    EXPECT_EQ(sinking->getParent(), nullptr) << "the tray has gone";
    EXPECT_EQ(scene->getItemTray(), nullptr);
    auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
    ASSERT_NE(overlay, nullptr);
    for (int m = 1; m <= DryClothes::kClothesCount; ++m) {
        const std::string set = m <= DryClothes::kClothesPerSet ? "colours_" : "white_";
        // Index 7 gives white_1 and index 12 gives white_6, the same numbering as in the tray.
        EXPECT_EQ(pictureOf(outline(m)->getClotheSprite()),
                  "drying/clothes/" + set + std::to_string((m - 1) % DryClothes::kClothesPerSet + 1) + ".png")
            << "every outline shows its clothe";
    }
    driver().wait(1.5);
    EXPECT_EQ(countSounds("play sound/complete.mp3"), 1);

    forgetSounds();
    driver().tap(centreOf(overlay->getResetItem()));
    driver().runFrames(3);
    DryClothes* again = dry();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, scene) << "a fresh line";
    EXPECT_EQ(again->getHungCount(), 0);
    EXPECT_EQ(again->getItemTray()->getItems().size(), 12u);
    EXPECT_EQ(countSounds("play sound/studio basic/reset.mp3"), 1);
}

TEST_F(DrySession, NextLeadsToTheHouseAtAnyTime) {
    openDrying();
    // One second is well inside the three that the line waits before panning, so the tap comes
    // while the hint is still up.
    driver().wait(1);
    engine::Node* next = dry()->getChildByTag(GameLayerBase::kNextTag);
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(next->getChildren().empty());
    // The tagged node is the holder; the button to tap is its first child, whose centre differs
    // from the holder's own position.
    next = next->getChildren().front();
    forgetSounds();
    driver().tap(centreOf(next));
    driver().runFrames(3);
    EXPECT_NE(findInRunningScene("HouseLayer"), nullptr) << "even while the hint shows";
    EXPECT_EQ(countSounds("play sound/studio basic/next.mp3"), 1);
}

// The goals the scene names for the monkey, each played as the monkey plays it, the first one each time.
TEST_F(DryFinish, FollowingItsOwnPlayGoalsHangsEveryClotheAndEndsOnTheOverlay) {
    openDrying();
    int played = 0;
    // The limit of 80 turns a goal that makes no progress into a failed count instead of an
    // endless loop.
    for (; played < 80 && !findInRunningScene("WellDoneLayer"); ++played) {
        // The goals are asked for anew each round, because every goal played changes the scene and
        // with it the next sensible move.
        const std::vector<engine::PlayGoal> goals = dry()->playGoals();
        // Taking the front of an empty list would be undefined, so an unfinished scene that offers
        // no goal ends the test here.
        ASSERT_FALSE(goals.empty());
        playGoal(driver(), goals.front());
    }
    EXPECT_EQ(dry()->getHungCount(), 12) << played << " goals played";
    ASSERT_NE(findInRunningScene("WellDoneLayer"), nullptr);
    const std::vector<engine::PlayGoal> last = dry()->playGoals();
    // Once the overlay is up a single goal remains, and its starting point must lie on the next
    // button in world coordinates.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(dry()
                    ->getChildByTag(GameLayerBase::kNextTag)
                    ->getChildren()
                    .front()
                    ->worldBoundingBox()
                    .containsPoint(last.front().from))
        << "on the result: the next button";
}

} // namespace
