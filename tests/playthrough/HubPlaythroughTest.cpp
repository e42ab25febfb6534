/*
 * Checks the way from launch through the menu and the choice of pet to the house, then starting
 * over and quitting. It is a single run with no screen parameter. Layers are looked up among the
 * scene's direct children, dialogs anywhere in the dump. The sound log and the program's output
 * cover what the dumps cannot show, such as the tap on the pet.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Class names of the running scene's layers.
std::vector<std::string> layersOf(const json& scene) {
    // Only direct children are listed, so a class found here really is a layer of the scene and
    // not a node deeper down. A dump without children gives an empty list.
    std::vector<std::string> layers;
    for (const auto& child : scene.value("children", json::array())) {
        layers.push_back(child["type"].get<std::string>());
    }
    return layers;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(HubPlaythrough, LaunchToTheHouseStartOverAndQuit) {
    const ScriptRun run("pethouse-hub-playthrough", "hub.txt");
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    EXPECT_TRUE(has(layersOf(run.scene("1-menu.json")), "MainMenu"));
    EXPECT_TRUE(has(layersOf(run.scene("2-pets.json")), "ChooseRole"));
    const json house = run.scene("3-house.json");
    // Stops the test here, since the button checks below mean nothing without the house.
    ASSERT_TRUE(has(layersOf(house), "HouseLayer"));
    std::set<std::string> buttonPictures;
    // The count is used as a walk again. The set keeps each name once, so a picture used by
    // several nodes does not raise the number.
    ScriptRun::count(house, [&buttonPictures](const json& n) {
        const std::string picture = n.value("picture", "");
        if (picture.starts_with("select_game/")) {
            buttonPictures.insert(picture);
        }
        return false;
    });
    // Needed before the loop, which would pass without checking anything if the set were empty.
    EXPECT_EQ(buttonPictures.size(), 6u);
    for (const std::string& picture : buttonPictures) {
        // The house must show the buttons of the pet chosen earlier, here the dog.
        EXPECT_TRUE(picture.ends_with("_dog.png")) << picture;
    }
    const json startOver = run.scene("4-start-over.json");
    // The dialog lies over the house, so both must be in the same dump.
    EXPECT_TRUE(has(layersOf(startOver), "HouseLayer"));
    EXPECT_EQ(typed(startOver, "MyDialog"), 1);
    EXPECT_TRUE(has(layersOf(run.scene("5-menu.json")), "MainMenu"));
    EXPECT_EQ(typed(run.scene("6-quit.json"), "MyDialog"), 1);
    EXPECT_EQ(typed(run.scene("7-gate.json"), "GrownUpGate"), 1) << "yes to quitting asks a grown-up first";

    const std::string sounds = run.sounds();
    // These sounds only have to occur, however often; on failure the whole log is printed.
    EXPECT_NE(sounds.find("music sound/startmusic.mp3"), std::string::npos) << sounds;
    EXPECT_NE(sounds.find("sound/studio basic/start.mp3"), std::string::npos) << sounds;
    EXPECT_NE(sounds.find("sound/dog_smile.mp3"), std::string::npos) << sounds;
    const std::string log = run.output();
    EXPECT_NE(log.find("the baby been clicked"), std::string::npos);
    EXPECT_NE(log.find("endAnalytics"), std::string::npos) << "quitting tells the host play has ended";
}

} // namespace
