/*
 * Replays a scripted visit to the bedroom and its cabinet at one screen size, then judges it from
 * what the run left behind. Each case makes a single ScriptRun, stops at once if its exit status
 * is not 0, reads the numbered scene dumps in play order and ends with totals over the sound log.
 * The helpers reduce a dump to one number, so a stage is proved by comparing counts between dumps,
 * such as the bed's sparkle going from 1 to 0.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using nlohmann::json;

// Counts hidden nodes as well as shown ones. The contains test has to come first, because reading
// a missing key of a const json object is undefined.
int matching(const json& scene, const std::string& key, const json& value) {
    return ScriptRun::count(scene, [&](const json& n) { return n.contains(key) && n[key] == value; });
}
// Shown pictures only, not hidden ones.
int showingVisibly(const json& scene, const std::string& picture) {
    // A node without a visible entry counts as hidden.
    return ScriptRun::count(scene, [&picture](const json& n) {
        return n.value("picture", "") == picture && n.value("visible", false);
    });
}
// The opacity of the bedroom's dark overlay.
int darkness(const json& scene) {
    // Stays -1 when the overlay is not in the dump, so a missing overlay fails the checks for 0
    // and for 255 alike.
    int opacity = -1;
    // The count serves only as a walk over the nodes: the lambda notes the opacity and returns
    // false, and the total is dropped.
    ScriptRun::count(scene, [&opacity](const json& n) {
        if (n.value("picture", "") == "sorting/room/light_open.png") {
            opacity = n["opacity"].get<int>();
        }
        return false;
    });
    return opacity;
}

// One script per screen size: the light switch and the lamp sit at points of the background picture,
// which grows with the screen, so their points follow no edge.
class BedroomPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(BedroomPlaythrough, BedLightToysTidyCabinetJumpGameAndBackToTheHouse) {
    const std::string size = sizeName(GetParam());
    // The size is in both names, so 800x480 reads bedroom-800x480.txt.
    const ScriptRun run("pethouse-bedroom-playthrough-" + size, "bedroom-" + size + ".txt", GetParam());
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json room = run.scene("1-room.json");
    EXPECT_EQ(typed(room, "SortRoomLayer"), 1);
    EXPECT_EQ(showingVisibly(room, "sorting/room/bed_1.png"), 1) << "the bed unmade";
    EXPECT_EQ(showingVisibly(room, "sorting/room/cabinet_1.png"), 1);
    for (int sparkle : {5127, 5128, 5129}) {
        EXPECT_EQ(tagged(room, sparkle), 1) << sparkle;
    }
    // 0 means the overlay is there but fully transparent; in the dark it is 255, fully opaque.
    EXPECT_EQ(darkness(room), 0);

    const json bed = run.scene("2-bed.json");
    EXPECT_EQ(showingVisibly(bed, "sorting/room/bed_2.png"), 1) << "the bed made";
    EXPECT_EQ(tagged(bed, 5129), 0) << "its sparkle gone";

    const json dark = run.scene("3-dark.json");
    EXPECT_EQ(darkness(dark), 255);
    EXPECT_EQ(typed(dark, "SortRoomLayer"), 1) << "the cabinet does not open in the dark";
    EXPECT_EQ(tagged(dark, 5127), 1);
    EXPECT_EQ(darkness(run.scene("4-light.json")), 0);

    const json toys = run.scene("5-toys.json");
    EXPECT_EQ(typed(toys, "SortToys"), 1);
    EXPECT_EQ(typed(toys, "MovableItem"), 15);
    EXPECT_EQ(typed(toys, "TipLayer"), 0) << "the hint has gone";
    EXPECT_EQ(typed(run.scene("6-flight.json"), "WellDoneLayer"), 0);

    const json sorted = run.scene("7-sorted.json");
    EXPECT_EQ(typed(sorted, "WellDoneLayer"), 1);
    EXPECT_EQ(ScriptRun::count(sorted,
                               [](const json& n) {
                                   // The type is tested first, so z and scale are read from toys
                                   // only. The scale needs a margin because 0.8 held as a float
                                   // becomes about 0.80000001 as a double, which does not equal
                                   // 0.8.
                                   return n.value("type", "") == "MovableItem" && n["z"] == 9 &&
                                          std::abs(n["scale"][0].get<double>() - 0.8) < 1e-4;
                               }),
              15)
        << "every toy in its box, between the box's back and front";

    const json tidy = run.scene("8-tidy.json");
    EXPECT_EQ(typed(tidy, "SortRoomLayer"), 1);
    EXPECT_EQ(showingVisibly(tidy, "sorting/room/cabinet_2.png"), 1) << "the tidy cabinet";
    // This count takes in the hidden pressed picture and gives 2, where showingVisibly above gives
    // 1 for the same dump.
    EXPECT_EQ(matching(tidy, "picture", "sorting/room/cabinet_2.png"), 2) << "and its pressed look";
    EXPECT_EQ(showingVisibly(tidy, "sorting/room/bed_2.png"), 1) << "the bed stays made";

    const json jump = run.scene("9-jump.json");
    EXPECT_EQ(typed(jump, "JumpPanda"), 1);
    EXPECT_EQ(matching(jump, "text", "00:20"), 1);
    EXPECT_EQ(typed(run.scene("10-room-again.json"), "SortRoomLayer"), 1);
    EXPECT_EQ(typed(run.scene("11-house.json"), "HouseLayer"), 1);

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "play sound/bed_tide.mp3"), 1);
    // Once for turning the light off and once for turning it on again, as dumps 3 and 4 show.
    EXPECT_EQ(occurrences(sounds, "play sound/switch.mp3"), 2);
    EXPECT_EQ(occurrences(sounds, "play sound/drag.mp3"), 15);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, BedroomPlaythrough, kPlaythroughScreens, screenCaseName);

} // namespace
