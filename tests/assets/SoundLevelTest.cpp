// Every generated sound as the game's files hold it, decoded and measured: loud as its role asks, heard on
// a phone's small speaker, and with room to sound together without clipping.
#include "Loudness.h"
#include "MediaCheckers.h"
#include "Recipe.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sounds::Role;
using sounds::Signal;

// How far a sound may lie from its role's loudness, and how much of it a small speaker may lose.
constexpr double loudnessToleranceLu = 1.0;
constexpr double speakerLossLimitLu = 4.0;
// The music and the loudest tool loop together stay this far under full scale.
constexpr double headroomDb = 3.0;

struct MeasuredSound {
    std::string asset;
    Role role;
    double lufs;
    double speakerLufs;
    double peak;
};

// The sound manifest's entries.
std::vector<std::string> soundAssets() {
    std::vector<std::string> assets;
    std::ifstream manifest(fs::path(PETHOUSE_SOURCE_DIR) / "assets" / "manifest" / "sounds.txt");
    for (std::string asset; std::getline(manifest, asset);) {
        assets.push_back(asset);
    }
    return assets;
}

// The asset decoded through FFmpeg and measured; a failure when it has no recipe or does not decode.
std::optional<MeasuredSound> measure(const std::string& asset) {
    engine::FileUtils::getInstance()->setAssetRoot(PETHOUSE_ASSET_DIR);
    const sounds::Recipe* recipe = sounds::findRecipe(fs::path(asset).stem().string());
    std::string error;
    const std::optional<DecodedSound> decoded = decodeWithFfmpeg(asset, error);
    if (!recipe || !decoded || decoded->rate != Signal::sampleRate || decoded->samples.empty()) {
        ADD_FAILURE() << asset << ": no recipe, or it does not decode at 44.1 kHz: " << error;
        return std::nullopt;
    }
    Signal signal(static_cast<double>(decoded->samples.size()) / Signal::sampleRate);
    std::copy(decoded->samples.begin(), decoded->samples.end(), &signal[0]);
    return MeasuredSound{asset, recipe->role, sounds::integratedLoudness(signal),
                         sounds::integratedLoudness(sounds::throughSmallSpeaker(signal)),
                         sounds::peak(signal)};
}

// Every sound, measured once for the tests that compare them.
const std::vector<MeasuredSound>& allMeasured() {
    static const std::vector<MeasuredSound> measured = [] {
        std::vector<MeasuredSound> all;
        for (const std::string& asset : soundAssets()) {
            if (auto sound = measure(asset)) {
                all.push_back(*sound);
            }
        }
        return all;
    }();
    return measured;
}

class EverySound : public testing::TestWithParam<std::string> {};

TEST_P(EverySound, IsAsLoudAsItsRole) {
    const std::optional<MeasuredSound> sound = measure(GetParam());
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lufs, sounds::levelOf(sound->role).lufs, loudnessToleranceLu)
        << sound->asset << " plays as a " << sounds::roleName(sound->role);
}

// A phone's speaker plays almost nothing below 300 Hz: a sound must carry its energy above that.
TEST_P(EverySound, IsHeardOnASmallSpeaker) {
    const std::optional<MeasuredSound> sound = measure(GetParam());
    ASSERT_TRUE(sound);
    EXPECT_LE(sound->lufs - sound->speakerLufs, speakerLossLimitLu)
        << sound->asset << " measures " << sound->lufs << " LUFS, through a small speaker "
        << sound->speakerLufs;
}

std::string soundName(const testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(SoundLevels, EverySound, testing::ValuesIn(soundAssets()), soundName);

double loudestPeak(Role role) {
    double loudest = 0.0;
    for (const MeasuredSound& sound : allMeasured()) {
        if (sound.role == role) {
            loudest = std::max(loudest, sound.peak);
        }
    }
    return loudest;
}

TEST(SoundLevels, ResultsAreLoudestThenCuesThenToolLoopsThenMusic) {
    std::map<Role, std::pair<double, double>> ranges; // quietest and loudest of each role
    for (const MeasuredSound& sound : allMeasured()) {
        auto [entry, added] = ranges.try_emplace(sound.role, sound.lufs, sound.lufs);
        entry->second = {std::min(entry->second.first, sound.lufs),
                         std::max(entry->second.second, sound.lufs)};
    }
    const Role order[] = {Role::Result, Role::Cue, Role::ToolLoop, Role::Music};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        ASSERT_TRUE(ranges.count(order[i - 1]) && ranges.count(order[i]));
        EXPECT_GT(ranges[order[i - 1]].first, ranges[order[i]].second)
            << "the quietest " << sounds::roleName(order[i - 1]) << " is above the loudest "
            << sounds::roleName(order[i]);
    }
}

TEST(SoundLevels, MusicAndTheLoudestLoopLeaveHeadroomAndNoEffectClipsOverTheMusic) {
    const double music = loudestPeak(Role::Music);
    EXPECT_LE(music + loudestPeak(Role::ToolLoop), std::pow(10.0, -headroomDb / 20.0));
    EXPECT_LT(music + std::max(loudestPeak(Role::Result), loudestPeak(Role::Cue)), 1.0);
}

} // namespace
