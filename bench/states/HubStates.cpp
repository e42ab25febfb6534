/*
 * Plays the screens before the activities (splash, main menu, pet selection, house) and registers
 * their moments. It also defines StatePlayer::intoHouse() and tapInHouse(), the way in that other
 * scenes' moments share. The path is a chain: mainMenu(), petSelection(), intoHouse(),
 * tapInHouse(), where each runs the one before and gives up if it failed. The chain expects a game
 * just launched, as it begins by waiting for the main menu.
 */
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "GameController.h"
#include "hub/Baby.h"
#include "hub/ChooseRole.h"
#include "hub/DRScrollView.h"
#include "hub/HouseLayer.h"
#include "hub/MainMenu.h"
#include "scene/Node.h"
#include "utils/SMMenu.h"

namespace {

// Time given to the dialog after the back key, before withQuestion() looks for it.
constexpr double kDialogPopSeconds = 0.5;

bool mainMenu(StatePlayer& play) {
    return play.waitForNode("MainMenu", 1) != nullptr;
}

bool petSelection(StatePlayer& play) {
    if (!mainMenu(play)) {
        return false;
    }
    const engine::Node* menu = findInRunningScene("SMMenu");
    // A missing menu gives a null button, so a single check below covers both.
    const engine::Node* playButton = menu ? menu->getChildByTag(MainMenu::kPlayTag) : nullptr;
    if (!playButton) {
        return false;
    }
    play.tap(playButton);
    return play.waitForNode("ChooseRole", 1) != nullptr;
}

} // namespace

bool StatePlayer::intoHouse() {
    if (!petSelection(*this)) {
        return false;
    }
    // The second pet, once the row has slid in.
    wait(1.5);
    auto* screen = dynamic_cast<ChooseRole*>(findInRunningScene("ChooseRole"));
    engine::Node* pet = nullptr;
    // The container may hold other nodes, so only Baby children count. Indices start at 0, which
    // makes index 1 the second pet.
    for (const auto& child : screen->getScrollView()->getContainer()->getChildren()) {
        if (auto* found = dynamic_cast<Baby*>(child.get()); found && found->getIndex() == 1) {
            pet = found;
        }
    }
    if (!pet) {
        return false;
    }
    tap(pet);
    return waitForNode("HouseLayer", 2) != nullptr;
}

bool StatePlayer::tapInHouse(int row) {
    // The house is looked up only if intoHouse() succeeded; otherwise the pointer stays null and
    // the tap is skipped.
    auto* house = intoHouse() ? dynamic_cast<HouseLayer*>(findInRunningScene("HouseLayer")) : nullptr;
    if (!house) {
        return false;
    }
    wait(0.5);
    tap(house->getHouseMenu()->getChildByTag(row));
    // True means the button was tapped, not that the activity has opened; callers wait for its
    // layer themselves.
    return true;
}

namespace {

// Wraps the member function in a plain one, so that withQuestion() can take it as a function
// pointer.
bool house(StatePlayer& play) {
    return play.intoHouse();
}

// Each activity opened from the board and left again as its next button leaves it, into the house.
bool everyActivityAndBack(StatePlayer& play) {
    if (!house(play)) {
        return false;
    }
    for (int row = 0; row < HouseLayer::kActivityCount; ++row) {
        play.wait(1);
        // Found anew on each pass, because the pass before left the house and came back to it. The
        // row number doubles as the button's tag.
        auto* hub = dynamic_cast<HouseLayer*>(findInRunningScene("HouseLayer"));
        const engine::Node* button = hub ? hub->getHouseMenu()->getChildByTag(row) : nullptr;
        if (!button) {
            return false;
        }
        play.tap(button);
        // The house must be seen to go first; otherwise the later wait for HouseLayer could be met
        // by the old one.
        if (!play.waitFor([] { return findInRunningScene("HouseLayer") == nullptr; }, 2)) {
            return false;
        }
        play.wait(1);
        GameController::getInstance()->gotoHouseLayer(true);
        if (!play.waitForNode("HouseLayer", 2)) {
            return false;
        }
    }
    return true;
}

// Plays to the given screen, lets it stand for half a second and presses back; the moment is
// reached if a MyDialog then shows.
bool withQuestion(StatePlayer& play, bool (*screen)(StatePlayer&)) {
    if (!screen(play)) {
        return false;
    }
    play.wait(0.5);
    play.backKey();
    play.wait(kDialogPopSeconds);
    return findInRunningScene("MyDialog") != nullptr;
}

const SceneStates::Registration
    splash("Splash", {
                         {"first frame",
                          [](StatePlayer& play) { return play.waitForNode("LoadingLayer", 0.1) != nullptr; }},
                     });

// Both moments go through mainMenu(), the second adding the back key on top.
const SceneStates::Registration
    menu("MainMenu", {
                         {"buttons", mainMenu},
                         {"quit question", [](StatePlayer& play) { return withQuestion(play, mainMenu); }},
                     });

const SceneStates::Registration pets("PetSelection", {
                                                         {"pets sliding in",
                                                          [](StatePlayer& play) {
                                                              // The result is kept while the frames run on: 0.3
                                                              // seconds catches the row still moving, and the 1.5
                                                              // of the next moment lets it come to rest, the same
                                                              // time intoHouse() allows before its tap.
                                                              const bool shown = petSelection(play);
                                                              play.wait(0.3);
                                                              return shown;
                                                          }},
                                                         {"pets standing",
                                                          [](StatePlayer& play) {
                                                              const bool shown = petSelection(play);
                                                              play.wait(1.5);
                                                              return shown;
                                                          }},
                                                     });

// The tour of all activities is registered last, so lastOfEachScene() returns it for the house.
const SceneStates::Registration
    houseHub("House",
             {
                 {"activity board",
                  [](StatePlayer& play) {
                      const bool shown = house(play);
                      play.wait(1);
                      return shown;
                  }},
                 {"start-over question", [](StatePlayer& play) { return withQuestion(play, house); }},
                 {"back from every activity", everyActivityAndBack},
             });

} // namespace
