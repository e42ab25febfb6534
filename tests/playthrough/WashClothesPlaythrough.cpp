/*
 * Plays the clothes washing activity from launch to its result with one script, then follows the
 * clothes through the scene dumps by their tags: sorted from the floor, washed, and shown beside
 * the result overlay. The sound log confirms at the end how often each step ran.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// A node without a tag reads as -1, so -1 is no tag to search for.
bool hasTag(const json& node, int tag) {
    return node.value("tag", -1) == tag;
}

TEST(WashClothesPlaythrough, FromLaunchThroughTheHouseToTheResultOverlay) {
    // With no size given, the script runs on ScriptRun's default screen of 1024 by 768.
    const ScriptRun run("pethouse-washclothes-playthrough", "washclothes.txt");
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json floor = run.scene("1-floor.json");
    EXPECT_EQ(typed(floor, "WashClothes"), 1);
    EXPECT_EQ(tagged(floor, 3331, 3336), 6) << "six coloured clothes";
    EXPECT_EQ(tagged(floor, 33331, 33336), 6) << "six white clothes";

    const json machine = run.scene("2-machine.json");
    // Counts are never negative, so a sum of 0 means that neither range has a node left.
    EXPECT_EQ(tagged(machine, 3331, 3336) + tagged(machine, 33331, 33336), 0) << "all sorted";
    EXPECT_EQ(ScriptRun::count(machine, [](const json& n) { return hasTag(n, 333) || hasTag(n, 334); }), 2);
    EXPECT_EQ(showing(machine, "washing_clothes/washer.png"), 1);

    EXPECT_EQ(showing(run.scene("4-foam.json"), "washing_clothes/door_clothes.png"), 1);
    const json clean = run.scene("5-clean.json");
    EXPECT_EQ(ScriptRun::count(clean, [](const json& n) { return hasTag(n, 336); }), 1);
    EXPECT_EQ(showing(clean, "washing_clothes/door_clothes_clean.png"), 1);
    EXPECT_EQ(showing(clean, "washing_clothes/door_close2.png"), 1) << "the door stands open";

    const json result = run.scene("6-result.json");
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);
    EXPECT_EQ(ScriptRun::count(result, [](const json& n) { return hasTag(n, 336) || hasTag(n, 337); }), 2);
    EXPECT_EQ(showing(result, "washing_clothes/washer.png"), 0) << "the machine has left";

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "play sound/tap.mp3"), 12 + 2 + 2) << "clothes, loads in, loads back";
    // Powder, switch and machine are each heard once per load, so twice, while the completion
    // sound comes once for both loads.
    EXPECT_EQ(occurrences(sounds, "loop sound/powder.mp3"), 2);
    EXPECT_EQ(occurrences(sounds, "play sound/switch.mp3"), 2);
    EXPECT_EQ(occurrences(sounds, "loop sound/washmachine.mp3"), 2);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
}

} // namespace
