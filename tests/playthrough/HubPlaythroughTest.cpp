#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script with OUT/ pointing into the folder.
std::filesystem::path scriptIn(const std::filesystem::path& folder, const char* name) {
    std::string text =
        readFile(std::filesystem::path(PETHOUSE_SOURCE_DIR) / "tests/playthrough/scripts" / name);
    for (size_t at = text.find("OUT/"); at != std::string::npos; at = text.find("OUT/", at)) {
        text.replace(at, 4, folder.string() + "/");
    }
    const std::filesystem::path script = folder / name;
    std::ofstream(script) << text;
    return script;
}

// Class names of the running scene's layers, and every picture under it.
struct Screen {
    std::vector<std::string> layers;
    std::vector<std::string> pictures;
};

void collectPictures(const nlohmann::json& node, std::vector<std::string>& pictures) {
    if (node.contains("picture")) {
        pictures.push_back(node["picture"].get<std::string>());
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        collectPictures(child, pictures);
    }
}

Screen screenOf(const std::filesystem::path& dump) {
    const nlohmann::json scene = nlohmann::json::parse(readFile(dump))["scene"];
    Screen screen;
    for (const auto& child : scene.value("children", nlohmann::json::array())) {
        screen.layers.push_back(child["type"].get<std::string>());
        collectPictures(child, screen.pictures);
    }
    return screen;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(HubPlaythrough, LaunchToTheHouseStartOverAndQuit) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pethouse-hub-playthrough";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = scriptIn(folder, "hub.txt");
    const std::string command = std::string(PETHOUSE_BINARY) + " --headless --clock 1700000000 --data-dir " +
                                folder.string() + " --sound-log " + (folder / "sounds.txt").string() +
                                " --script " + script.string() + " > " + (folder / "out.txt").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << readFile(folder / "out.txt");

    EXPECT_TRUE(has(screenOf(folder / "1-menu.json").layers, "MainMenu"));
    EXPECT_TRUE(has(screenOf(folder / "2-pets.json").layers, "ChooseRole"));
    const Screen house = screenOf(folder / "3-house.json");
    ASSERT_TRUE(has(house.layers, "HouseLayer"));
    std::set<std::string> buttonPictures;
    for (const std::string& picture : house.pictures) {
        if (picture.starts_with("select_game/")) {
            buttonPictures.insert(picture);
        }
    }
    EXPECT_EQ(buttonPictures.size(), 6u);
    for (const std::string& picture : buttonPictures) {
        EXPECT_TRUE(picture.ends_with("_dog.png")) << picture;
    }
    const Screen askingToStartOver = screenOf(folder / "4-start-over.json");
    EXPECT_TRUE(has(askingToStartOver.layers, "HouseLayer"));
    EXPECT_TRUE(has(askingToStartOver.layers, "MyDialog") ||
                readFile(folder / "4-start-over.json").find("\"MyDialog\"") != std::string::npos);
    EXPECT_TRUE(has(screenOf(folder / "5-menu.json").layers, "MainMenu"));
    EXPECT_NE(readFile(folder / "6-quit.json").find("\"MyDialog\""), std::string::npos);

    const std::string sounds = readFile(folder / "sounds.txt");
    EXPECT_NE(sounds.find("music sound/startmusic.mp3"), std::string::npos) << sounds;
    EXPECT_NE(sounds.find("sound/studio basic/start.mp3"), std::string::npos) << sounds;
    EXPECT_NE(sounds.find("sound/dog_smile.mp3"), std::string::npos) << sounds;
    const std::string log = readFile(folder / "out.txt");
    EXPECT_NE(log.find("the baby been clicked"), std::string::npos);
    EXPECT_NE(log.find("endAnalytics"), std::string::npos) << "quitting tells the host play has ended";
    std::filesystem::remove_all(folder);
}

} // namespace
