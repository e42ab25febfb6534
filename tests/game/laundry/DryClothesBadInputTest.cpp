/*
 * Drives the drying activity with broken catalogues, several fingers at once, stray taps, leave
 * questions and trips to the background, and checks what becomes of the clothes, the line and the
 * tray. A model number from 1 to 12 ties a clothe in the tray to its outline on the line. A
 * clothe's parent tells its state: the activity itself while it is held, the tray's container
 * while it lies in the tray. pickUp stores where the finger is and carryAndDrop moves on from
 * there, so the two must be called in that order with the same finger. The catalogue tests put
 * their own text in place before the activity opens.
 */
#include "DrySession.h"

#include "frame/MyDialog.h"
#include "frame/TipLayer.h"
#include "frame/WellDoneLayer.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "support/OwnCatalogue.h"
#include "utils/MyItemSprite.h"

#include <gmock/gmock.h>

#include <set>
#include <vector>

using engine::Point;

namespace {

using test_cases::PrintTo;

// A wide screen, drawn small: the layout of every 16:9 screen.
class DryBadInput : public DrySession {
public:
    DryBadInput() : DrySession({640, 360}) {}

    // Asks for an outline under each of the twelve model numbers, so a clothe that was left out
    // shows as a gap in the set, not as a shift of the later numbers.
    static std::set<int> modelsOnTheLine() {
        std::set<int> models;
        for (int m = 1; m <= DryClothes::kClothesCount; ++m) {
            if (outline(m)) {
                models.insert(m);
            }
        }
        return models;
    }
    // The corner button's picture, where a finger taps it.
    static Point buttonPoint(int tag) {
        // The tag belongs to the menu and the picture is its first child. With no such menu, or an
        // empty one, the result is a default Point, so the tap that follows misses the button and
        // the caller's check fails instead of the run crashing.
        engine::Node* menu = dry()->getChildByTag(tag);
        return menu && !menu->getChildren().empty() ? centreOf(menu->getChildren().front()) : Point();
    }
    // A tap by a finger of its own, so that a clothe held by another stays held.
    void tapAside(Point at) {
        // Must differ from the fingers that hold clothes, which are 1 to 3 in these tests. Lifting
        // one of those here would drop its clothe.
        constexpr int kTappingFinger = 9;
        driver().touchDown(at, kTappingFinger);
        driver().runFrames(1);
        driver().touchUp(at, kTappingFinger);
        driver().runFrames(1);
    }
    // Answers the start-over question; the screen that runs afterwards.
    std::string answer(intptr_t button) {
        // Time for the question to come up before it is looked for; the second wait below lets the
        // answer take effect before the screen is read.
        driver().wait(0.6);
        auto* dialog = dynamic_cast<MyDialog*>(findInRunningScene("MyDialog"));
        if (!dialog) {
            return "no dialog";
        }
        // The buttons are told apart by the id stored as a pointer in their user data, so their
        // order in the menu does not matter.
        for (const auto& candidate : dialog->getButtonMenu()->getChildren()) {
            if (candidate->getUserData() == reinterpret_cast<void*>(button)) {
                tapAside(centreOf(candidate));
            }
        }
        driver().wait(0.6);
        // The activity is looked for first, then the menu; failing both, the scene's type is
        // returned so that a failed comparison names the screen that came instead.
        if (dry()) {
            return "DryClothes";
        }
        return findInRunningScene("MainMenu") ? "MainMenu" : runningSceneType();
    }
    void askBackAndSayNo(const char* when) {
        SCOPED_TRACE(when);
        driver().backKey();
        EXPECT_EQ(answer(MyDialog::kNoButton), "DryClothes");
    }
    void askHomeAndSayNo(const char* when) {
        SCOPED_TRACE(when);
        // Tapped with the spare finger, so a clothe held or flying at this stage is not disturbed
        // by the tap itself.
        tapAside(buttonPoint(GameLayerBase::kHomeTag));
        EXPECT_EQ(answer(MyDialog::kNoButton), "DryClothes");
    }
};

// The name goes in unescaped, so one with a quote or a backslash would break the JSON.
std::string record(const std::string& name) {
    return R"({ "itemName": ")" + name + R"(", "leftPoint": "{20,60}", "rightPoint": "{60,60}" })";
}
// Model numbers follow this order: colours_1 to colours_6 are 1 to 6, and white_1 to white_6 are 7
// to 12. The expected sets below rely on it; white_2, for example, is 6 + 2 = 8.
const std::vector<std::string> kTwelve = {"colours_1", "colours_2", "colours_3", "colours_4",
                                          "colours_5", "colours_6", "white_1",   "white_2",
                                          "white_3",   "white_4",   "white_5",   "white_6"};
// The twelve names with some replaced (an empty name writes a record without one) and some added.
std::string catalogueOf(std::vector<std::string> names, const std::vector<std::string>& added = {}) {
    // The list is taken by value, so kTwelve stays as it is for the other cases.
    names.insert(names.end(), added.begin(), added.end());
    std::string text = R"({ "line": [)";
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : "") +
                (names[i].empty() ? std::string(R"({ "leftPoint": "{20,60}" })") : record(names[i]));
    }
    return text + "] }";
}
std::vector<std::string> replaced(std::vector<std::string> names,
                                  const std::vector<std::pair<std::string, std::string>>& changes) {
    // Changes are applied in turn over the whole list, so a later pair can rename what an earlier
    // one produced. A name that is not in the list changes nothing and reports nothing.
    for (const auto& [from, to] : changes) {
        for (std::string& name : names) {
            if (name == from) {
                name = to;
            }
        }
    }
    return names;
}
// The models expected when the given ones cannot be hung; an empty set gives all twelve.
std::set<int> allBut(const std::set<int>& missing) {
    std::set<int> models;
    for (int m = 1; m <= DryClothes::kClothesCount; ++m) {
        if (!missing.count(m)) {
            models.insert(m);
        }
    }
    return models;
}

// The name becomes part of the test's name, so it may hold letters, digits and underscores but no
// spaces.
struct CatalogueCase {
    const char* name;
    std::string text;
    // Model numbers expected both on the line and in the tray, whatever order the catalogue lists
    // them in.
    std::set<int> hung;
    // A line the log must hold, or "".
    std::string logged;
};

class DryWithCatalogue : public DryBadInput, public ::testing::WithParamInterface<CatalogueCase> {
protected:
    // Built together with the fixture, so the text is in place before the test body opens the
    // activity, and it stays until the fixture goes.
    OwnCatalogue catalogue{"dryclothes.json", GetParam().text};
};

TEST_P(DryWithCatalogue, OpensWithTheClothesItCanMatchAndFinishesWithThem) {
    // Must exist before the activity opens, since the complaints about the catalogue are expected
    // from the opening.
    const LogCapture log;
    openAndSettle();
    const std::set<int> expected = GetParam().hung;
    EXPECT_EQ(dry()->getClothesToHang(), static_cast<int>(expected.size()));
    EXPECT_EQ(modelsOnTheLine(), expected);
    if (!GetParam().logged.empty()) {
        // Exactly one: a complaint logged twice fails as well as one that is missing.
        EXPECT_EQ(log.count(GetParam().logged), 1) << GetParam().logged;
    }
    EXPECT_NE(dry()->getChildByTag(GameLayerBase::kHomeTag), nullptr);
    // With nothing to hang there is neither a tray nor a line view, so the steps further down
    // would reach through null. The three seconds show that an empty line is not taken for a
    // finished one.
    if (expected.empty()) {
        EXPECT_EQ(dry()->getItemTray(), nullptr);
        EXPECT_EQ(dry()->getLineScrollView(), nullptr);
        driver().wait(3);
        EXPECT_FALSE(overlayShown());
        EXPECT_NE(dry(), nullptr);
        return;
    }
    std::set<int> inTray;
    for (const auto& item : tray()->getItems()) {
        // Undoes the tag sum in clothe(): the first tray tag gives 1 and the tag seven above it
        // gives 8.
        inTray.insert(item->getTag() - DryClothes::kFirstTrayClotheTag + 1);
    }
    EXPECT_EQ(inTray, expected) << "each clothe in the tray has its outline";
    for (int m : expected) {
        hang(m);
        driver().wait(0.5);
    }
    EXPECT_TRUE(waitFor(overlayShown, 1.5)) << "no clothe more is waited for";
}

// Record numbers in the log count from 0: colours_6 is record 5, and a name added after the twelve
// is record 12. In NamesNotEndingInOneToSix, white_3 is model 9 and colours_2 is model 2, hence
// the two gaps, while the added "hat" must not cost any of the others its place.
INSTANTIATE_TEST_SUITE_P(
    Table, DryWithCatalogue,
    ::testing::Values(
        CatalogueCase{"Short",
                      catalogueOf({"colours_1", "white_2", "colours_4"}),
                      {1, 4, 8},
                      "the dryclothes catalogue holds 3 clothes, the line needs 12"},
        CatalogueCase{"Long", catalogueOf(kTwelve, {"colours_1"}), allBut({}),
                      R"(the dryclothes record 12 ("colours_1") repeats an earlier clothe)"},
        CatalogueCase{"EmptyFile", "", {}, "no clothe of the catalogue can be hung"},
        CatalogueCase{"EmptyObject", "{}", {}, "the dryclothes catalogue holds 0 clothes, the line needs 12"},
        CatalogueCase{"NotJson", "clothes on a line", {}, "no clothe of the catalogue can be hung"},
        CatalogueCase{"ARecordWithoutAName", catalogueOf(replaced(kTwelve, {{"colours_6", ""}})), allBut({6}),
                      R"(the dryclothes record 5 ("") names none of the twelve clothes)"},
        CatalogueCase{
            "NamesNotEndingInOneToSix",
            catalogueOf(replaced(kTwelve, {{"white_3", "white_7"}, {"colours_2", "colours_0"}}), {"hat"}),
            allBut({2, 9}), R"(the dryclothes record 12 ("hat") names none of the twelve clothes)"},
        CatalogueCase{"ANameWithoutPictures", catalogueOf(replaced(kTwelve, {{"colours_3", "stripes_3"}})),
                      allBut({3}), "the outline of stripes_3 cannot be shown"}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

TEST_F(DryBadInput, ASecondFingerHangsAClotheWhileTheFirstHoldsAnother) {
    openAndSettle();
    MovableItem* first = clothe(1);
    const float firstWidth = first->getContentSize().width;
    pickUp(1, 1);
    // Taken while the first clothe is held, so it can be compared after the second one has left
    // the tray and the rest have moved up.
    const Point held = first->getPosition();
    ASSERT_NE(outline(2), nullptr);
    pickUp(2, 2);
    carryAndDrop(2, reachableMiddle(2), 2);
    EXPECT_EQ(dry()->getHungCount(), 1);
    EXPECT_EQ(first->getParent(), dry()) << "still in the first finger";
    EXPECT_EQ(first->getPosition(), held) << "the tray closing up does not move it";

    // Let go high in the sky: it goes back to the start of the closed-up tray, beside the third clothe.
    carryAndDrop(1, namespaceQV::QVVisibleRect::getPosition(512, 700, false, false, false), 1);
    ASSERT_EQ(first->getParent(), tray()->getContainer());
    // A clothe's position is the middle of its bottom edge, so half its own width puts its left
    // edge at the very start of the tray. The parent is asserted first because the position is
    // relative to it.
    EXPECT_EQ(first->getPosition(), Point(firstWidth * 0.5f, 0));
    EXPECT_FALSE(first->boundingBox().intersectsRect(clothe(3)->boundingBox()))
        << "no two clothes on one place";
    EXPECT_EQ(tray()->getItems().size(), 11u);
    hang(1);
    EXPECT_EQ(dry()->getHungCount(), 2);
}

TEST_F(DryBadInput, TwoFingersOnOneClotheMoveItOnceAndDropItOnce) {
    openAndSettle();
    MovableItem* item = clothe(1);
    // Measured inside the tray's container, so it can be compared again only once the clothe is
    // back in there.
    const Point home = item->getPosition();
    pickUp(1, 1);
    // The clothe is already out of the tray when the second finger lands on it, so both fingers
    // are on the same held clothe.
    driver().touchDown(centreOf(item), 2);
    driver().runFrames(1);
    // From here on the wrong-drop sound is counted, covering the release of both fingers.
    forgetSounds();
    driver().touchUp(fingerAt(1), 1);
    driver().runFrames(1);
    ASSERT_EQ(item->getParent(), tray()->getContainer()) << "let go low: back in the tray";
    // The clothe went back to the tray under the first finger, while the second is still down and
    // now tries to pull it up by 200.
    driver().touchMove(centreOf(item) + Point(0, 200), 2);
    driver().runFrames(1);
    driver().touchUp(centreOf(item) + Point(0, 200), 2);
    driver().runFrames(1);
    EXPECT_EQ(item->getParent(), tray()->getContainer());
    EXPECT_EQ(item->getPosition(), home) << "the second finger cannot drag it about inside the tray";
    EXPECT_EQ(dry()->getHungCount(), 0);
    EXPECT_EQ(tray()->getItems().size(), 12u);
    EXPECT_EQ(countSounds(kWrong), 0);
}

TEST_F(DryBadInput, TapsPullOutNothingAndTheHintTakesEveryTouch) {
    openDrying();
    driver().wait(1);
    ASSERT_NE(findInRunningScene("TipLayer"), nullptr);
    pickUpExpectingNothing("while the hint shows");
    const Point lineOffset = dry()->getLineScrollView()->getContentOffset();
    slowDrag(middle(lineBand()), middle(lineBand()) + Point(200, 0));
    EXPECT_EQ(dry()->getLineScrollView()->getContentOffset(), lineOffset) << "the line does not move either";

    // A full settling time on top of the second already spent, so the hint is gone and the line
    // stands still before the taps begin.
    driver().wait(kSettleSeconds);
    ASSERT_EQ(findInRunningScene("TipLayer"), nullptr);
    for (int i = 0; i < 10; ++i) {
        // Goes round clothes 1, 2 and 3, so taps fall on different neighbours as well as
        // repeatedly on the same one.
        driver().tap(centreOf(clothe(1 + i % 3)));
        driver().tap(middle(outline(2)->getclotheBouning()));
    }
    driver().runFrames(2);
    EXPECT_EQ(dry()->getHungCount(), 0);
    EXPECT_EQ(tray()->getItems().size(), 12u);
    for (const auto& item : tray()->getItems()) {
        EXPECT_EQ(item->getParent(), tray()->getContainer()) << "a tap lifts nothing";
    }
}

TEST_F(DryBadInput, ADraggedClotheOverTheLineNeverScrollsIt) {
    openAndSettle();
    const Point lineOffset = dry()->getLineScrollView()->getContentOffset();
    pickUp(1);
    // Across the whole line band, sideways and back.
    carryAndDrop(1, middle(lineBand()) - Point(300, 0));
    EXPECT_EQ(dry()->getLineScrollView()->getContentOffset(), lineOffset);
    EXPECT_FALSE(dry()->getLineScrollView()->isDragging());
    // A finger on the line itself does scroll it; one across the tray scrolls the tray and lifts nothing.
    slowDrag(middle(lineBand()), middle(lineBand()) + Point(-200, 0));
    // The two offsets run in opposite directions: the line's follows the finger, -200 for -200,
    // while the tray's grows as the finger goes left, +150 for -150.
    EXPECT_EQ(dry()->getLineScrollView()->getContentOffset(), lineOffset + Point(-200, 0));
    const Point trayOffset = tray()->getContentOffset();
    const engine::Rect window = tray()->getClip()->worldBoundingBox();
    slowDrag(middle(window), middle(window) + Point(-150, 0));
    EXPECT_EQ(tray()->getContentOffset(), trayOffset + Point(150, 0));
    EXPECT_EQ(tray()->getItems().size(), 12u);
    for (const auto& item : tray()->getItems()) {
        EXPECT_EQ(item->getParent(), tray()->getContainer());
    }
}

TEST_F(DryBadInput, AClotheDroppedWhileTheLinePansStillFindsItsOutline) {
    openDrying();
    // A tenth of a second into the pan; the assertion below makes sure the line really is moving
    // when the clothe is picked up.
    driver().wait(DryClothes::kPanDelay + 0.1);
    ASSERT_TRUE(dry()->getLineScrollView()->isAnimatingOffset());
    // Outline 2 hangs first on the line: it pans in from the left while the clothe is carried.
    pickUp(2);
    // The target is worked out once, before the carry, while the outline goes on moving during its
    // twelve steps. Whether the drop lands is therefore left open, and the count read next decides
    // which check applies.
    carryAndDrop(2, reachableMiddle(2));
    const int hungThen = dry()->getHungCount();
    driver().wait(1);
    // The pan must still reach its end although a clothe was carried across the line meanwhile.
    EXPECT_EQ(dry()->getLineScrollView()->getContentOffset(), Point(0, 0));
    if (hungThen == 1) {
        EXPECT_EQ(outline(2)->getClotheSprite()->pictureName(), "drying/clothes/colours_2.png");
    } else {
        EXPECT_EQ(clothe(2)->getParent(), tray()->getContainer()) << "missed: back in the tray";
    }
    hang(2);
    EXPECT_EQ(dry()->getHungCount(), 1);
}

TEST_F(DryBadInput, TheBackKeyAndTheHomeButtonAskAtEveryStageAndNoLeavesItAsItWas) {
    openDrying();
    driver().wait(1);
    askBackAndSayNo("while the hint shows");
    askHomeAndSayNo("while the hint shows");
    driver().wait(kSettleSeconds);
    EXPECT_EQ(dry()->getLineScrollView()->getContentOffset(), Point(0, 0)) << "the pan still came";

    pickUp(1);
    // Finger 1 stays down through the question, since the answer is tapped with the spare finger.
    // The carry then goes on from where finger 1 was.
    askBackAndSayNo("while a clothe is held");
    carryAndDrop(1, reachableMiddle(1));
    ASSERT_EQ(dry()->getHungCount(), 1);
    // Asked right after the drop, before any further wait, so the clothe is still on its way. The
    // picture check then shows that the flight was completed after "No".
    askHomeAndSayNo("while a clothe flies onto its outline");
    EXPECT_EQ(outline(1)->getClotheSprite()->pictureName(), "drying/clothes/colours_1.png");

    for (int m = 2; m <= DryClothes::kClothesCount; ++m) {
        hang(m);
        driver().wait(0.5);
    }
    // One frame after the last clothe the overlay must not be there yet; otherwise the next
    // question would not fall in the stage it is meant for.
    driver().runFrames(1);
    ASSERT_FALSE(overlayShown());
    askBackAndSayNo("while the tray sinks");
    EXPECT_TRUE(waitFor(overlayShown, 1));
    // The overlay covers the corner buttons and brings its own home button.
    auto* overlay = dynamic_cast<WellDoneLayer*>(findInRunningScene("WellDoneLayer"));
    ASSERT_NE(overlay, nullptr);
    driver().wait(1.5);
    tapAside(centreOf(overlay->getHomeItem()));
    EXPECT_EQ(answer(MyDialog::kNoButton), "DryClothes") << "the overlay's home asks first";
    // With the overlay up the back key asks too, and this time "Yes" ends the activity.
    driver().backKey();
    EXPECT_EQ(answer(MyDialog::kYesButton), "MainMenu");
}

struct Leaving {
    const char* name;
    // Counted from the opened activity to the moment a clothe is picked up, if one is, and the
    // back key pressed.
    double afterSeconds;
    bool holding;
};

class LeavingMidStep : public DryBadInput, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingMidStep, LeavesNothingOfTheSceneBehind) {
    openDrying();
    driver().wait(GetParam().afterSeconds);
    if (GetParam().holding) {
        pickUp(1);
    }
    driver().backKey();
    ASSERT_EQ(answer(MyDialog::kYesButton), "MainMenu");
    // Sounds made up to the change of screen do not count, only those that come after it.
    forgetSounds();
    // The finger is lifted after the scene it touched has gone. In the case without a held clothe
    // this is an up with no down before it, at a default Point.
    driver().touchUp(fingerAt(1), 1);
    // Long enough for delayed steps of the closed scene to show themselves, by a sound or by a
    // change of screen.
    driver().wait(4);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
    EXPECT_EQ(countSounds("play "), 0) << "nothing of the drying line sounds on";
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingMidStep,
                         ::testing::Values(Leaving{"BeforeTheLinePans", 1, false},
                                           Leaving{"HoldingAClothe", DrySession::kSettleSeconds, true}),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DryBadInput, TheAppSentAwayMidDragComesBackToTheSameClothe) {
    openAndSettle();
    pickUp(1);
    driver().enterBackground();
    driver().runFrames(3);
    driver().enterForeground();
    driver().runFrames(1);
    EXPECT_EQ(clothe(1)->getParent(), dry()) << "still held";
    // The finger's place outlives the trip to the background, so the same drag simply goes on.
    carryAndDrop(1, reachableMiddle(1));
    EXPECT_EQ(dry()->getHungCount(), 1);

    // A finger never lifted (its up lost with the trip away) leaves the clothe on the scene: a new touch
    // takes it again.
    pickUp(2);
    driver().enterBackground();
    driver().enterForeground();
    driver().runFrames(1);
    MovableItem* stranded = clothe(2);
    // Finger 1 is never lifted in this half of the test, so the clothe stays a child of the
    // activity, outside the tray.
    ASSERT_EQ(stranded->getParent(), dry());
    const Point grab = centreOf(stranded);
    driver().touchDown(grab, 3);
    driver().runFrames(1);
    // pickUp normally stores this place. Without it the carry would start from a default Point,
    // and its first move would jump away from the clothe.
    fingerAt(3) = grab;
    carryAndDrop(2, reachableMiddle(2), 3);
    EXPECT_EQ(dry()->getHungCount(), 2);
}

} // namespace
