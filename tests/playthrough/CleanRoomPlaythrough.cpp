/*
 * Checks a scripted cleaning of the room, with its side scenes of the window and the pictures, up
 * to the result overlay. Each screen size has one run, and its dumps are read in the order of
 * play. Progress shows as counts that fall, like the dirt patches and webs, and as check marks
 * that add up. The sound log and the program's own output then confirm how often the tools were
 * used.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

class CleanRoomPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(CleanRoomPlaythrough, FromLaunchThroughAllSixTasksAndBothSideScenesToTheResultOverlay) {
    const std::string screen = sizeName(GetParam());
    const ScriptRun run("pethouse-cleanroom-playthrough-" + screen, "cleanroom-" + screen + ".txt",
                        GetParam());
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json room = run.scene("1-room.json");
    EXPECT_EQ(typed(room, "CleanRoomLayer"), 1);
    // Both ends of the range count, so five tags are covered.
    EXPECT_EQ(tagged(room, 4111, 4115), 5) << "five tools in the tray";
    EXPECT_EQ(typed(room, "DaubSprite"), 5) << "four wall patches and the floor patch";
    EXPECT_EQ(showingFrom(room, "cleaning/spider_web_"), 3);
    EXPECT_EQ(showing(room, "cleaning/dust_9.png"), 1) << "the dirty window";

    const json dusted = run.scene("2-dusted.json");
    EXPECT_EQ(showingFrom(dusted, "cleaning/spider_web_"), 0);
    EXPECT_EQ(typed(dusted, "DaubSprite"), 1) << "only the floor patch is left";
    EXPECT_EQ(showing(dusted, "ui/prompt/draw.png"), 1) << "the duster's check mark";

    // The patches have gone from 5 to 1 to 0 over the first three dumps, while the check marks
    // rise from 1 in dump 2 to 4 here and to 5 in dump 7.
    const json floor = run.scene("3-floor.json");
    EXPECT_EQ(typed(floor, "DaubSprite"), 0);
    for (const char* gone : {"cleaning/dust_2.png", "cleaning/dust_3.png", "cleaning/dust_4.png",
                             "cleaning/paper_", "cleaning/waterlogging_"}) {
        // Matching by prefix lets the list mix whole names with openings such as cleaning/paper_,
        // which covers all the pictures whose names begin so.
        EXPECT_EQ(showingFrom(floor, gone), 0) << gone;
    }
    EXPECT_EQ(showing(floor, "ui/prompt/draw.png"), 4);

    const json window = run.scene("4-window.json");
    EXPECT_EQ(typed(window, "WindowLayer"), 1);
    // The room's own patches were all gone by dump 3, so this one can only belong to the window.
    EXPECT_EQ(typed(window, "DaubSprite"), 1) << "the grime";
    const json clean = run.scene("6-clean-window.json");
    EXPECT_EQ(typed(clean, "WindowLayer"), 1);
    EXPECT_EQ(typed(clean, "DaubSprite"), 0) << "wiped off";
    // A range with equal ends, the same as asking for the single tag 413.
    EXPECT_EQ(tagged(clean, 413, 413), 0) << "the bottle has gone";

    const json back = run.scene("7-room-window-done.json");
    EXPECT_EQ(typed(back, "CleanRoomLayer"), 1);
    // Work done in the window scene must carry over to the room when the player returns.
    EXPECT_EQ(showing(back, "cleaning/dust_9.png"), 0);
    EXPECT_EQ(showing(back, "ui/prompt/draw.png"), 5) << "the spray bottle is marked too";

    const json hung = run.scene("9-pictures-hung.json");
    EXPECT_EQ(typed(hung, "SortMuralsLayer"), 1);
    EXPECT_EQ(ScriptRun::count(hung,
                               [](const json& n) {
                                   const int tag = n.value("tag", -1);
                                   // The tag is tested first, so the rotation is read from the
                                   // three pictures only. It is compared exactly: a picture left
                                   // slightly askew does not count.
                                   return tag >= 4441 && tag <= 4443 && n["rotation"].get<double>() == 0;
                               }),
              3)
        << "all three straight";

    const json result = run.scene("10-result.json");
    // The overlay must lie over the room and not replace it, so both are looked for in one dump.
    EXPECT_EQ(typed(result, "CleanRoomLayer"), 1);
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "loop sound/clean.mp3"), 2) << "duster and broom";
    EXPECT_EQ(occurrences(sounds, "loop sound/cleaner.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/floor.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/spray.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/glass.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/wax.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/tap_painting.mp3"), 3);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
    const std::string log = run.output();
    // The text is compared byte for byte, so it must keep the same characters and encoding as the
    // line the program logs.
    EXPECT_EQ(occurrences(log, "=========触摸开始========"), 5) << "each tool lifted once";
}

// Each screen has its own script (tools/playthrough/clean_room_script.py writes them): the props sit at the
// design points, the tray at the left edge and the window with the background, which each screen scales its
// own way.
INSTANTIATE_TEST_SUITE_P(Screens, CleanRoomPlaythrough, kPlaythroughScreens, screenCaseName);

} // namespace
