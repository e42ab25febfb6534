/*
 * Checks a scripted round of planting in the garden, from raking to the roses in bloom, then a
 * second start and the return to the house. One script drives all the screen sizes, and the dumps
 * are read in play order. Most stages are recognised by a picture that must appear three times,
 * once per field, or by a tagged tool that has come or gone. Exact sound totals then show that no
 * action was skipped or doubled.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PrintTo;
using nlohmann::json;

class GardenPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(GardenPlaythrough, FromLaunchThroughAllTenStepsToTheResultOverlayAndBack) {
    const ScriptRun run("pethouse-garden-playthrough", "planting.txt", GetParam());
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json start = run.scene("1-start.json");
    EXPECT_EQ(typed(start, "PlantingLayer"), 1);
    // The three fields are the reason for the count of 3 in the picture checks below.
    EXPECT_EQ(typed(start, "Field"), 3);
    EXPECT_EQ(typed(start, "Baby"), 1);
    EXPECT_EQ(tagged(start, 2221), 1) << "the rake comes in";

    // The dump is taken while the rake is on its way out, so its node must still be there.
    EXPECT_EQ(tagged(run.scene("2-raked.json"), 2221), 1) << "the rake still leaving";
    const json dug = run.scene("3-dug.json");
    EXPECT_EQ(showing(dug, "planting/pit_3.png"), 3);
    EXPECT_EQ(tagged(dug, 2235), 1) << "the seed bags to choose from";
    EXPECT_EQ(typed(run.scene("4-sown.json"), "TipLayer"), 0);
    EXPECT_EQ(showing(run.scene("5-covered.json"), "planting/seed_4.png"), 3);
    EXPECT_EQ(showing(run.scene("6-grown.json"), "planting/rose_1.png"), 3);
    EXPECT_EQ(typed(run.scene("7-swatted.json"), "Insects"), 0);
    const json full = run.scene("8-full.json");
    // The meter and the big sun have separate tags, so one can be present while the other has
    // gone.
    EXPECT_EQ(tagged(full, 2228), 1) << "the meter";
    EXPECT_EQ(tagged(full, 2230), 0) << "the big sun has gone";
    const json bottle = run.scene("9-bottle.json");
    EXPECT_EQ(showing(bottle, "planting/rose_2.png"), 3);
    EXPECT_EQ(typed(bottle, "SnailLayer"), 1);
    EXPECT_EQ(tagged(run.scene("10-snails.json"), 2233), 0) << "every snail in the bottle";
    const json result = run.scene("11-result.json");
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);
    EXPECT_EQ(showing(result, "planting/rose_3.png"), 3);
    const json again = run.scene("12-again.json");
    // The overlay must be gone and the garden back, since the dump could hold both at once.
    EXPECT_EQ(typed(again, "WellDoneLayer"), 0);
    EXPECT_EQ(typed(again, "PlantingLayer"), 1);
    EXPECT_EQ(typed(run.scene("13-house.json"), "HouseLayer"), 1);

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "play sound/rake.m4a"), 1);
    // Three pits with three strokes each make 9, and covering each pit adds one more, which gives
    // 12.
    EXPECT_EQ(occurrences(sounds, "play sound/shovel.mp3"), 12)
        << "three strokes a pit sound, and each cover";
    EXPECT_EQ(occurrences(sounds, "play sound/seed.mp3"), 3);
    EXPECT_EQ(occurrences(sounds, "play sound/flyguy.mp3"), 6);
    EXPECT_EQ(occurrences(sounds, "play sound/tapsun.mp3"), 20);
    // The script taps suns only, so a single cloud sound means that a tap went astray.
    EXPECT_EQ(occurrences(sounds, "play sound/tapcloud.mp3"), 0);
    EXPECT_EQ(occurrences(sounds, "play sound/sun_jump.mp3"), 7);
    EXPECT_EQ(occurrences(sounds, "play sound/snails.mp3"), 12);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, GardenPlaythrough, kPlaythroughScreens, screenCaseName);

} // namespace
