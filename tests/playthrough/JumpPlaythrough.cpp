/*
 * Plays two scripted jump games with the real game binary, one won and one lost, on each screen of
 * kPlaythroughScreens. ScriptRun plays the whole script in its constructor, so every check reads
 * the scene dumps and the sound log of a finished run. The dumps tell what stood on screen at a
 * stage, and the log tells what happened between them.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

class JumpWinPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(JumpWinPlaythrough, FromLaunchTheTrampolineSteeredUnderThePandaWins) {
    // The size in the folder name keeps the cases apart: under one name, a later case in the same
    // process would delete the folder a failed one left.
    const ScriptRun run("pethouse-jump-win-" + sizeName(GetParam()), "jumpwin.txt", GetParam());
    // A missing dump reads as empty text, on which the JSON parser throws, so a failed run stops
    // here and prints the game's output.
    ASSERT_EQ(run.exitStatus(), 0) << run.output();
    EXPECT_EQ(typed(run.scene("1-jump.json"), "JumpPanda"), 1);
    const json playing = run.scene("2-playing.json");
    EXPECT_GE(typed(playing, "SkullItem"), 2);
    EXPECT_EQ(typed(playing, "WellDoneLayer"), 0);
    const json won = run.scene("3-won.json");
    EXPECT_EQ(showing(won, "ui/prompt/well_done.png"), 1);
    EXPECT_EQ(showing(won, "ui/prompt/failed.png"), 0);
    const std::string sounds = run.sounds();
    EXPECT_NE(sounds.find("play sound/jump.mp3"), std::string::npos) << "the panda bounced";
    EXPECT_NE(sounds.find("play sound/complete.mp3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Screens, JumpWinPlaythrough, kPlaythroughScreens, screenCaseName);

// The first node of the type in the subtree, or null.
const json* firstTyped(const json& node, const std::string& type) {
    // The node is tested before its children, so the root itself can match. The result points into
    // the caller's json, which has to outlive it.
    if (node.value("type", "") == type) {
        return &node;
    }
    // Indexing a const json by an absent key is undefined, so leaves must return here.
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const auto& child : node["children"]) {
        if (const json* found = firstTyped(child, type)) {
            return found;
        }
    }
    return nullptr;
}

class JumpLossPlaythrough : public ::testing::TestWithParam<engine::Size> {};

TEST_P(JumpLossPlaythrough, FromLaunchThePandaFallsPastTheTrampolineThenResetAndBackToTheHouse) {
    const std::string size = sizeName(GetParam());
    const ScriptRun run("pethouse-jump-loss-" + size, "jumploss.txt", GetParam());
    ASSERT_EQ(run.exitStatus(), 0) << run.output();
    const json start = run.scene("1-jump.json");
    ASSERT_EQ(typed(start, "JumpPanda"), 1);
    const json aside = run.scene("2-aside.json");
    const json* trampoline = firstTyped(aside, "MovableItem");
    const json* panda = firstTyped(aside, "PandaItem");
    ASSERT_TRUE(trampoline && panda);
    // The gap must exceed 200: a trampoline at 300 passes with the panda at 501, not at 500.
    EXPECT_LT((*trampoline)["pos"][0].get<double>() + 200, (*panda)["pos"][0].get<double>())
        << "the trampoline slid well clear of the panda";

    const json lost = run.scene("3-lost.json");
    EXPECT_EQ(showing(lost, "ui/prompt/failed.png"), 1);
    EXPECT_EQ(showing(lost, "ui/prompt/well_done.png"), 0);
    EXPECT_EQ(typed(lost, "SkullItem"), 0) << "lost by the panda, before any skull";
    const json again = run.scene("4-again.json");
    EXPECT_EQ(typed(again, "JumpPanda"), 1);
    EXPECT_EQ(typed(again, "WellDoneLayer"), 0);
    EXPECT_EQ(ScriptRun::count(again, [](const json& n) { return n.value("text", "") == "00:20"; }), 1);
    EXPECT_EQ(typed(run.scene("5-room.json"), "SortRoomLayer"), 1);
    EXPECT_EQ(typed(run.scene("6-house.json"), "HouseLayer"), 1);

    const std::string sounds = run.sounds();
    // Exact counts over the whole run, so the restarted game must not be lost as well.
    EXPECT_EQ(occurrences(sounds, "play sound/failed.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "play sound/jump.mp3"), 0) << "the panda never bounced";
    EXPECT_EQ(occurrences(sounds, "play sound/complete.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, JumpLossPlaythrough, kPlaythroughScreens, screenCaseName);

} // namespace
