/*
 * Plays the room cleaning from a script for three screen sizes and checks the saved scenes, the
 * sounds and the program's output. Dirt is followed by counting: patches, webs and papers must
 * disappear from stage to stage while the check marks on the tools grow in number. The window and
 * the pictures on the wall are scenes of their own, entered from the room and left again. The
 * result overlay may appear only after both, so the stages are read in the order of play.
 */
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using nlohmann::json;

// Matches the full picture name and ignores visibility, so a hidden picture counts too; a check
// for 0 therefore means that the node has gone or shows another picture.
int showing(const json& scene, const std::string& picture) {
    return ScriptRun::count(scene, [&picture](const json& n) { return n.value("picture", "") == picture; });
}
// Matches the start of the name, so "cleaning/spider_web_" takes in all webs whatever their
// number. A full file name works as well.
int showingFrom(const json& scene, const std::string& folder) {
    return ScriptRun::count(scene,
                            [&folder](const json& n) { return n.value("picture", "").starts_with(folder); });
}
int typed(const json& scene, const std::string& type) {
    return ScriptRun::count(scene, [&type](const json& n) { return n.value("type", "") == type; });
}
// Both ends belong to the range, and a node without a tag reads as -1, which lies outside the
// ranges used here. Equal ends ask for a single tag.
int tagged(const json& scene, int from, int to) {
    return ScriptRun::count(scene, [from, to](const json& n) {
        const int tag = n.value("tag", -1);
        return tag >= from && tag <= to;
    });
}
// Counts plain substrings, so a part must be long enough to be unambiguous: "sound/clean.mp3" does
// not match "sound/cleaner.mp3" because of its ending.
int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// The name goes into the script's file name, the folder and the test name, so it must agree with
// the size beside it.
struct Screen {
    const char* name;
    engine::Size size;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class CleanRoomPlaythrough : public ::testing::TestWithParam<Screen> {};

TEST_P(CleanRoomPlaythrough, FromLaunchThroughAllSixTasksAndBothSideScenesToTheResultOverlay) {
    const std::string screen = GetParam().name;
    // For 800x480 this runs "cleanroom-800x480.txt" in a folder that ends in the same size.
    const ScriptRun run("pethouse-cleanroom-playthrough-" + screen, "cleanroom-" + screen + ".txt",
                        GetParam().size);
    // Stops the test here on a failed run and shows its output, since the checks below need its
    // saved scenes.
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json room = run.scene("1-room.json");
    EXPECT_EQ(typed(room, "CleanRoomLayer"), 1);
    EXPECT_EQ(tagged(room, 4111, 4115), 5) << "five tools in the tray";
    EXPECT_EQ(typed(room, "DaubSprite"), 5) << "four wall patches and the floor patch";
    EXPECT_EQ(showingFrom(room, "cleaning/spider_web_"), 3);
    EXPECT_EQ(showing(room, "cleaning/dust_9.png"), 1) << "the dirty window";

    const json dusted = run.scene("2-dusted.json");
    EXPECT_EQ(showingFrom(dusted, "cleaning/spider_web_"), 0);
    // The duster removes the four wall patches, 5 - 4 = 1; the floor patch is gone in the next
    // scene.
    EXPECT_EQ(typed(dusted, "DaubSprite"), 1) << "only the floor patch is left";
    EXPECT_EQ(showing(dusted, "ui/prompt/draw.png"), 1) << "the duster's check mark";

    const json floor = run.scene("3-floor.json");
    EXPECT_EQ(typed(floor, "DaubSprite"), 0);
    // Full names and prefixes are mixed: the three dust pictures are named one by one because
    // dust_9, the dirty window, is still in the room at this stage.
    for (const char* gone : {"cleaning/dust_2.png", "cleaning/dust_3.png", "cleaning/dust_4.png",
                             "cleaning/paper_", "cleaning/waterlogging_"}) {
        EXPECT_EQ(showingFrom(floor, gone), 0) << gone;
    }
    // The marks add up: 1 after the duster, 4 after the floor, 5 once the window is done.
    EXPECT_EQ(showing(floor, "ui/prompt/draw.png"), 4);

    const json window = run.scene("4-window.json");
    EXPECT_EQ(typed(window, "WindowLayer"), 1);
    EXPECT_EQ(typed(window, "DaubSprite"), 1) << "the grime";
    const json clean = run.scene("6-clean-window.json");
    EXPECT_EQ(typed(clean, "WindowLayer"), 1);
    EXPECT_EQ(typed(clean, "DaubSprite"), 0) << "wiped off";
    EXPECT_EQ(tagged(clean, 413, 413), 0) << "the bottle has gone";

    const json back = run.scene("7-room-window-done.json");
    EXPECT_EQ(typed(back, "CleanRoomLayer"), 1);
    // The room shows the work done in the window scene: the dirty window's picture, found once at
    // the start, is no longer there.
    EXPECT_EQ(showing(back, "cleaning/dust_9.png"), 0);
    EXPECT_EQ(showing(back, "ui/prompt/draw.png"), 5) << "the spray bottle is marked too";

    const json hung = run.scene("9-pictures-hung.json");
    EXPECT_EQ(typed(hung, "SortMuralsLayer"), 1);
    // The tag is tested before the rotation is read, so other nodes need no rotation entry. The
    // angle must be exactly 0; a picture left at 0.5 degrees would not count.
    EXPECT_EQ(ScriptRun::count(hung,
                               [](const json& n) {
                                   const int tag = n.value("tag", -1);
                                   return tag >= 4441 && tag <= 4443 && n["rotation"].get<double>() == 0;
                               }),
              3)
        << "all three straight";

    const json result = run.scene("10-result.json");
    EXPECT_EQ(typed(result, "CleanRoomLayer"), 1);
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "loop sound/clean.mp3"), 2) << "duster and broom";
    EXPECT_EQ(occurrences(sounds, "loop sound/cleaner.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/floor.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/spray.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/glass.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/wax.mp3"), 1);
    // One tap for each of the three pictures that had to be straightened.
    EXPECT_EQ(occurrences(sounds, "play sound/tap_painting.mp3"), 3);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
    const std::string log = run.output();
    // This line comes from the program's own output and not from the sound text. Five lifts for
    // five tools also shows that no tool had to be picked up twice.
    EXPECT_EQ(occurrences(log, "=========触摸开始========"), 5) << "each tool lifted once";
    // The screenshots of each stage stay for a look when something failed.
    if (!::testing::Test::HasFailure()) {
        std::filesystem::remove_all(run.folder());
    }
}

// Each screen has its own script (tools/playthrough/clean_room_script.py writes them): the props sit at the
// design points, the tray at the left edge and the window with the background, which each screen scales its
// own way.
INSTANTIATE_TEST_SUITE_P(Screens, CleanRoomPlaythrough,
                         ::testing::Values(Screen{"1024x768", {1024, 768}}, Screen{"1920x1080", {1920, 1080}},
                                           Screen{"800x480", {800, 480}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
