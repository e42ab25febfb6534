/*
 * Loads particle files that are absent or broken in one way per case and checks that the caller
 * still gets a system, one that emits nothing, survives a reset and removes itself. A case
 * supplies the file's content and the start of the expected log line. The body loads the same name
 * twice under one log capture, so a failure reported again would show as a second line. Damaged
 * lists are derived from the fixture's working fountain entries.
 */
#include "ParticleFixture.h"
#include "support/CasePrinters.h"
#include "support/LogCapture.h"

#include <optional>

using engine::ParticleSystem;
using engine::RefPtr;
using test_cases::PrintTo;

struct BrokenCase {
    const char* name;
    // Nothing: the file is not there.
    std::optional<std::string> content;
    // The start of the one line the log gets.
    std::string logged;
};

class BrokenParticleFileTest : public ParticleFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenParticleFileTest, GivesAnEmptySystemThatSaysSoOnceAndLeavesWhenAskedTo) {
    // Written for each case though just "badpicture" names it. The file exists, so that case gets
    // past the missing-picture check and fails on the picture's content instead; "gone.png" is
    // deliberately never written.
    write("particles/bad.png", "not a picture");
    const std::string fileName = "particles/" + std::string(GetParam().name) + ".plist";
    if (GetParam().content) {
        write(fileName, *GetParam().content);
    }
    // Spans both attempts, so the count below is for the two loads together.
    LogCapture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        RefPtr<ParticleSystem> system = addSystem(fileName, {100, 100});
        ASSERT_TRUE(system);
        EXPECT_FALSE(system->isActive());
        seconds(0.5);
        EXPECT_EQ(system->getParticleCount(), 0u);
        system->resetSystem();
        seconds(0.5);
        EXPECT_EQ(system->getParticleCount(), 0u);
        // Set this late because the system is already idle and empty: one more frame is then
        // enough to take it out of the scene. The local reference keeps it alive for the parent
        // check.
        system->setAutoRemoveOnFinish(true);
        frames(1);
        EXPECT_EQ(system->getParent(), nullptr);
    }
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // the rest of the line is free.
    EXPECT_EQ(lines[0].rfind(GetParam().logged, 0), 0u) << lines[0];
}

// "cutoff" keeps the first 200 characters, which end among the entries, so the closing dict and
// plist tags are gone.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenParticleFileTest,
    ::testing::Values(
        BrokenCase{"missing", std::nullopt,
                   "cannot load particle file \"particles/missing.plist\": it is missing or unreadable"},
        BrokenCase{"empty", "", "cannot load particle file \"particles/empty.plist\": not a property list"},
        BrokenCase{"garbage", "{ this is not a property list ]",
                   "cannot load particle file \"particles/garbage.plist\": not a property list"},
        BrokenCase{"cutoff", propertyList(fountainEntries()).substr(0, 200),
                   "cannot load particle file \"particles/cutoff.plist\": not a property list"},
        BrokenCase{
            "array", "<plist version=\"1.0\"><array><real>1</real></array></plist>",
            "cannot load particle file \"particles/array.plist\": the property list is not a dictionary"},
        BrokenCase{"nopicture", propertyList(with(fountainEntries(), {{"textureFileName", integer(3)}})),
                   "cannot load particle file \"particles/nopicture.plist\": it names no picture"},
        BrokenCase{
            "gonepicture", propertyList(with(fountainEntries(), {{"textureFileName", text("gone.png")}})),
            "cannot load particle file \"particles/gonepicture.plist\": its picture \"gone.png\" is missing"},
        BrokenCase{"badpicture",
                   propertyList(with(fountainEntries(), {{"textureFileName", text("bad.png")}})),
                   "cannot load picture \"particles/bad.png\""}),
    [](const auto& info) { return std::string(info.param.name); });
