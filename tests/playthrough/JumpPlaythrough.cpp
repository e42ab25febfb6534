/*
 * Runs a winning trampoline game from a script and checks three scene dumps and the sound log. The
 * result is judged by the prompt picture shown at the end.
 */
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

int showing(const json& scene, const std::string& picture) {
    return ScriptRun::count(scene, [&picture](const json& n) { return n.value("picture", "") == picture; });
}
int typed(const json& scene, const std::string& type) {
    return ScriptRun::count(scene, [&type](const json& n) { return n.value("type", "") == type; });
}

TEST(JumpPlaythrough, FromLaunchTheTrampolineSteeredUnderThePandaWins) {
    const ScriptRun run("pethouse-jump-playthrough", "jumpwin.txt");
    ASSERT_EQ(run.exitStatus(), 0) << run.output();
    EXPECT_EQ(typed(run.scene("1-jump.json"), "JumpPanda"), 1);
    const json playing = run.scene("2-playing.json");
    // A lower bound, so more skulls on the screen at this moment also pass.
    EXPECT_GE(typed(playing, "SkullItem"), 2);
    EXPECT_EQ(typed(playing, "WellDoneLayer"), 0);
    const json won = run.scene("3-won.json");
    EXPECT_EQ(showing(won, "ui/prompt/well_done.png"), 1);
    // Checked beside the winning picture so that a scene showing both prompts fails.
    EXPECT_EQ(showing(won, "ui/prompt/failed.png"), 0);
    const std::string sounds = run.sounds();
    EXPECT_NE(sounds.find("play sound/jump.mp3"), std::string::npos) << "the panda bounced";
    EXPECT_NE(sounds.find("play sound/complete.mp3"), std::string::npos);
    // A failed check keeps the run's folder for inspection.
    if (!::testing::Test::HasFailure()) {
        std::filesystem::remove_all(run.folder());
    }
}

} // namespace
