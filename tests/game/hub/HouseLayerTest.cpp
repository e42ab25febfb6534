/*
 * Drives the house screen inside the launched game and checks its layout, its pictures, its music
 * and the ways out of it. A case first calls openHouse, which stores the pet in the shared
 * GameController and switches scene; house() and button() then look the layer up in whatever scene
 * is running. Taps go through the driver or the touch dispatcher, and a scene switch shows only
 * after frames have run. Results are read back from the running scene, the captured log and the
 * recorded sound calls, so a case clears or starts those records before the action it judges.
 */
#include "hub/HouseLayer.h"
#include "Director.h"
#include "GameController.h"
#include "HubSession.h"
#include "hub/MainMenu.h"
#include "input/TouchDispatcher.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Director;
using engine::Point;
using namespaceQV::QVVisibleRect;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using test_cases::PrintTo;

// The pet index whose button pictures end in _dog; index 0 gives the _cat ones.
constexpr int kDog = 2;

// The house of the chosen pet, reached from the main menu.
class HouseTest : public HubSession {
public:
    explicit HouseTest(engine::Size screen = {1024, 768}) : HubSession(screen) {}

    // The pet is set before the switch because the house's buttons show the chosen pet. The fatal
    // assertion needs a void return type and ends only this helper, not the test that called it.
    void openHouse(int pet) {
        GameController::getInstance()->setChooseIndex(pet);
        GameController::getInstance()->gotoHouseLayer(false);
        driver().runFrames(2);
        ASSERT_NE(house(), nullptr);
    }
    // Looked up afresh on each call, so it turns null once another scene has replaced the house.
    // The activity test relies on that.
    static HouseLayer* house() { return dynamic_cast<HouseLayer*>(findInRunningScene("HouseLayer")); }
    // The row, 0 to 5, is the button's tag in the menu. The house must be open, since house() is
    // dereferenced unchecked.
    static engine::MenuItemSprite* button(int row) {
        return static_cast<engine::MenuItemSprite*>(house()->getHouseMenu()->getChildByTag(row));
    }
    // Keeps the order of the menu's children, which the ordered comparison with the dog's pictures
    // depends on.
    static std::vector<std::string> buttonPictures() {
        std::vector<std::string> pictures;
        for (const auto& item : house()->getHouseMenu()->getChildren()) {
            pictures.push_back(
                static_cast<engine::MenuItemSprite*>(item.get())->getNormalImage()->pictureName());
        }
        return pictures;
    }
    // The activity's background is drawn, or was asked for while its picture is not drawn yet.
    static bool openedWith(const std::string& background, const LogCapture& log) {
        // The closing quote is part of the prefix, so a longer file name cannot match, while
        // whatever follows the quote in the log line is ignored.
        const std::string missing = "cannot load picture \"" + background + "\"";
        return runningSceneShows(background) ||
               std::ranges::any_of(log.lines(),
                                   [&](const std::string& line) { return line.starts_with(missing); });
    }
    // Picks the track changes out of the sound record in call order; effects, recorded with "play
    // ", are left out.
    static std::vector<std::string> musicCalls() {
        std::vector<std::string> music;
        for (const std::string& call : soundCalls()) {
            if (call.starts_with("music ")) {
                music.push_back(call);
            }
        }
        return music;
    }
};

class HouseOnScreen : public HouseTest, public ::testing::WithParamInterface<engine::Size> {
public:
    // The screen size has to be known at launch. GetParam is static and set before the fixture is
    // built, so it can be read this early.
    HouseOnScreen() : HouseTest(GetParam()) {}
};

TEST_P(HouseOnScreen, BoardStandsAboveTheCentreWithSixButtonsAtTheirPlaces) {
    openHouse(kDog);
    EXPECT_TRUE(shows(house()->getBackground(), "bg/bg_select_game.jpg"));
    engine::Sprite* board = house()->getBoard();
    EXPECT_EQ(board->pictureName(), "bg/bg_select_game.png");
    EXPECT_EQ(board->getParent(), house());
    EXPECT_EQ(board->getPosition(), QVVisibleRect::getCenterOfScene() + Point(0, 50));
    EXPECT_EQ(house()->getHouseMenu()->getParent(), board);

    // Centres in the board's own space, indexed by tag: the upper three, then the lower three. The
    // spacing differs, 197 across the top and 202 below, so the places are listed rather than
    // computed.
    const Point places[] = {{346.5f, 398.5f}, {543.5f, 398.5f}, {740.5f, 398.5f},
                            {340.5f, 242.5f}, {542.5f, 242.5f}, {744.5f, 242.5f}};
    // Fatal, because the loop below indexes the children up to 5.
    ASSERT_EQ(house()->getHouseMenu()->getChildren().size(), 6u);
    for (int row = 0; row < 6; ++row) {
        ASSERT_NE(button(row), nullptr) << row;
        EXPECT_EQ(house()->getHouseMenu()->getChildren()[row]->getTag(), row);
        // Through world space and back: exact but for float rounding far from the origin.
        const Point onBoard = board->convertToNodeSpace(button(row)->convertToWorldSpaceAR({}));
        EXPECT_NEAR(onBoard.x, places[row].x, 1e-3) << row;
        EXPECT_NEAR(onBoard.y, places[row].y, 1e-3) << row;
    }
    EXPECT_NE(house()->getChildByTag(GameLayerBase::kHomeTag), nullptr);
}

// The shapes are 4:3, 16:9, 20:9 and 5:4, so the layout is tried on screens both wider and
// narrower than the default.
INSTANTIATE_TEST_SUITE_P(Shapes, HouseOnScreen,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080},
                                           engine::Size{2400, 1080}, engine::Size{1280, 1024}));

TEST_F(HouseTest, ButtonsShowTheChosenPet) {
    openHouse(kDog);
    EXPECT_THAT(buttonPictures(),
                ElementsAre("select_game/planting_dog.png", "select_game/washing_clothes_dog.png",
                            "select_game/drying_dog.png", "select_game/cleaning_dog.png",
                            "select_game/sorting_dog.png", "select_game/washing_cars_dog.png"));
    // Leaving for the main menu takes the dog's house off the screen, so the pictures read next
    // belong to a newly opened one.
    GameController::getInstance()->gotoMainMenu(true);
    driver().runFrames(1);
    openHouse(0);
    for (const std::string& picture : buttonPictures()) {
        EXPECT_TRUE(picture.ends_with("_cat.png")) << picture;
    }
}

// A button row, the background of the activity it opens and the layer that plays it (the stand-in of the
// common frame until the activity is built).
struct Opening {
    int row;
    const char* background;
    const char* layer;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its background.
void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.background;
}

class EveryActivity : public HouseTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(EveryActivity, TapSwitchesToThePlayMusicAndOpensTheActivity) {
    // Drops the calls recorded since the launch, so the empty list below proves that entering the
    // house starts no track.
    forgetSounds();
    openHouse(kDog);
    EXPECT_THAT(musicCalls(), IsEmpty()) << "the menu track plays on";

    // Must exist before the tap, as openedWith may have to find the background's load message in
    // it.
    const LogCapture log;
    driver().tap(centreOf(button(GetParam().row)));
    driver().runFrames(1);
    EXPECT_EQ(house(), nullptr);
    EXPECT_TRUE(openedWith(GetParam().background, log));
    EXPECT_NE(findInRunningScene(GetParam().layer), nullptr) << runningSceneType();
    // The record was last cleared before the house opened and was still without music there, so
    // this single entry comes from the tap.
    EXPECT_THAT(musicCalls(), ElementsAre("music sound/bgmusic.mp3"));
    EXPECT_THAT(soundCalls(), Not(Contains(StartsWith("play ")))) << "the buttons make no click";

    // Back from the activity, the menu track starts again from its beginning.
    forgetSounds();
    GameController::getInstance()->gotoHouseLayer(true);
    driver().runFrames(1);
    EXPECT_THAT(musicCalls(), ElementsAre("music sound/startmusic.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Board, EveryActivity,
                         ::testing::Values(Opening{0, "bg/bg_planting.jpg", "PlantingLayer"},
                                           Opening{1, "bg/bg_washing_clothes.jpg", "WashClothes"},
                                           Opening{2, "bg/bg_drying.jpg", "DryClothes"},
                                           Opening{3, "bg/bg_cleaning.jpg", "CleanRoomLayer"},
                                           Opening{4, "sorting/room/bg_room.jpg", "SortRoomLayer"},
                                           Opening{5, "bg/bg_select_cars.jpg", "SelectCar"}));

TEST_F(HouseTest, SecondTapBeforeTheSwitchIsRefused) {
    openHouse(kDog);
    constexpr int kDrying = 2;
    // Taken once while the house is up; both touches land on this same point.
    const Point drying = centreOf(button(kDrying));
    const LogCapture log;
    engine::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    // Both taps within one frame, before the scene switch takes effect.
    engine::RefPtr<engine::Touch> first(new engine::Touch(101, drying));
    // With no frame run between the touches, the house is still the running scene when the second
    // one arrives, and its menu has to turn that touch down itself.
    touches.touchBegan(first);
    touches.touchEnded(first);
    engine::RefPtr<engine::Touch> second(new engine::Touch(102, drying));
    touches.touchBegan(second);
    EXPECT_FALSE(house()->getHouseMenu()->isTrackingTouch());
    EXPECT_FALSE(button(kDrying)->isSelected());
    touches.touchEnded(second);

    // The refused touch must not cancel the first: one frame later the drying activity is open.
    driver().runFrames(1);
    EXPECT_TRUE(openedWith("bg/bg_drying.jpg", log));
}

// How the house is asked to start over.
struct StartOver {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture and get the fixture as
    // their argument.
    void (*ask)(HouseTest&);
};

class StartingOver : public HouseTest, public ::testing::WithParamInterface<StartOver> {};

TEST_P(StartingOver, AsksAndYesGoesToTheMainMenu) {
    openHouse(kDog);
    GetParam().ask(*this);
    ASSERT_TRUE(runningSceneShows("Do you want to start over?"));
    // answerDialog waits for the dialog to pop up and to shrink away, so the main menu can be
    // looked up without running more frames.
    answerDialog(MyDialog::kYesButton);
    EXPECT_NE(findInRunningScene("MainMenu"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Triggers, StartingOver,
                         ::testing::Values(StartOver{"BackKey", [](HouseTest& t) { t.driver().backKey(); }},
                                           StartOver{"HomeButton",
                                                     [](HouseTest& t) {
                                                         engine::Node* home = t.house()->getChildByTag(
                                                             GameLayerBase::kHomeTag);
                                                         // The tagged node is only the holder; the tap is
                                                         // aimed at its first child.
                                                         t.driver().tap(centreOf(home->getChildren()[0]));
                                                     }}),
                         [](const ::testing::TestParamInfo<StartOver>& info) {
                             // Becomes the last part of the test's name, so each must be unique
                             // and made of characters GoogleTest accepts.
                             return std::string(info.param.name);
                         });

} // namespace
