/*
 * Checks a scripted game of hanging clothes on the line, from the hint to the result, a second
 * start and the way back to the house. The main rule followed through the dumps is that no clothe
 * is lost: those in the tray and those hung add up to 12 at each stage where both are counted. The
 * line's scroll position is checked too, at its two ends. Sound totals at the end show that each
 * clothe was placed once and none wrongly.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::PrintTo;
using nlohmann::json;

// Works on a single node's subtree as well as on a whole scene, which hungOutlines needs.
int counted(const json& scene, const std::function<bool(const json&)>& test) {
    return ScriptRun::count(scene, test);
}
// Tray clothes wherever they are: in the tray, held or flying.
int trayClothes(const json& scene) {
    // The tags from 3334 to 3345 are twelve, one for each clothe.
    return counted(scene, [](const json& n) {
        const int tag = n.value("tag", -1);
        return n.value("type", "") == "MovableItem" && tag >= 3334 && tag <= 3345;
    });
}
// Outlines that show their clothe itself: a clothe picture that is not an outline's.
int hungOutlines(const json& scene) {
    // Two walks, one inside the other: the outer finds the outlines, the inner counts fitting
    // pictures below each. The outer total is dropped, so its lambda returns false and the sum is
    // kept in hung.
    int hung = 0;
    ScriptRun::count(scene, [&hung](const json& n) {
        if (n.value("type", "") == "LittleClothe") {
            hung += counted(n, [](const json& c) {
                // "drying/clothes/white_3.png", not the outline "drying/clothes/white_3_1.png".
                const std::string picture = c.value("picture", "");
                // Underscores are counted over the whole path, which works because the folder
                // names have none: white_3.png gives 1 and white_3_1.png gives 2.
                return picture.starts_with("drying/clothes/") &&
                       std::count(picture.begin(), picture.end(), '_') == 1;
            });
        }
        return false;
    });
    return hung;
}
// The line's container: the only child of the line's scroll view.
float lineOffset(const json& node) {
    // The search goes depth first and the first scroll view found wins. The result is the x of its
    // container, 0 at the left end and negative once scrolled to the right.
    if (node.value("type", "") == "ScrollView") {
        return node["children"][0]["pos"][0].get<float>();
    }
    // A node without children yields an empty list, which ends the descent.
    for (const auto& child : node.value("children", json::array())) {
        if (const float found = lineOffset(child); found != 1) {
            return found;
        }
    }
    // 1 means that no scroll view was found. It fails both checks in the test, below -1000 and
    // equal to 0, so a missing line cannot pass.
    return 1;
}

class DryClothesPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(DryClothesPlaythrough, FromLaunchThroughTheHouseToTheResultOverlayAndBack) {
    const engine::Size screen = GetParam();
    // One script serves all three screens.
    const ScriptRun run("pethouse-dryclothes-playthrough", "dryclothes.txt", screen);
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    const json hint = run.scene("1-hint.json");
    EXPECT_EQ(typed(hint, "DryClothes"), 1);
    EXPECT_EQ(typed(hint, "TipLayer"), 1);
    EXPECT_EQ(showingFrom(hint, "ui/prompt/drying.png"), 1);
    EXPECT_EQ(typed(hint, "LittleClothe"), 12);
    EXPECT_EQ(trayClothes(hint), 12);
    EXPECT_EQ(hungOutlines(hint), 0);

    const float rightEnd = lineOffset(run.scene("2-right-end.json"));
    EXPECT_LT(rightEnd, -1000) << "the line shows its far end first";
    const json leftEnd = run.scene("3-left-end.json");
    EXPECT_EQ(lineOffset(leftEnd), 0);
    EXPECT_EQ(typed(leftEnd, "TipLayer"), 0);

    const json half = run.scene("4-half.json");
    // Six hung and six in the tray make up the twelve; the next dump has 12 and 0, and starting
    // again brings back 0 and 12.
    EXPECT_EQ(hungOutlines(half), 6) << "the coloured clothes hang";
    EXPECT_EQ(trayClothes(half), 6);
    EXPECT_EQ(showingFrom(half, "drying/clothes/colours_"), 6);

    const json result = run.scene("5-result.json");
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);
    EXPECT_EQ(typed(result, "DragItemLayer"), 0) << "the tray has sunk away";
    EXPECT_EQ(hungOutlines(result), 12);
    EXPECT_EQ(trayClothes(result), 0);

    const json again = run.scene("6-again.json");
    EXPECT_EQ(typed(again, "WellDoneLayer"), 0);
    EXPECT_EQ(trayClothes(again), 12);
    EXPECT_EQ(hungOutlines(again), 0);
    EXPECT_EQ(typed(run.scene("7-house.json"), "HouseLayer"), 1);

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "play sound/puzzle_right.mp3"), 12);
    // The script makes no wrong drop, so even one such sound is a failure.
    EXPECT_EQ(occurrences(sounds, "play sound/puzzle_wrong.mp3"), 0);
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/studio basic/reset.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/studio basic/next.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, DryClothesPlaythrough, kPlaythroughScreens, screenCaseName);

} // namespace
