/*
 * Checks SoundPlayer through a fake audio engine that writes calls down as text, and through a
 * settings store in a temporary folder. Both must be in place before a player is built, because
 * building one already reads the switches and sets the volumes. Tests then drive the player and
 * compare the recorded lines, whose numbers tell which running loop was stopped or spared. Volumes
 * are held apart from the lines, so a test can demand that a switch changed the volume and started
 * or stopped nothing.
 */
#include "SoundPlayer.h"

#include "platform/AudioEngine.h"
#include "platform/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every call as one line ("loop sound/pipe.mp3 3") and numbers plays from 1.
class FakeAudioEngine : public engine::AudioEngine {
public:
    // The flag follows start and stop; pausing and resuming leave it as it is.
    void playBackgroundMusic(const std::string& name) override {
        calls.push_back("music " + name);
        musicPlaying = true;
    }
    void stopBackgroundMusic() override {
        calls.push_back("stopmusic");
        musicPlaying = false;
    }
    void pauseBackgroundMusic() override { calls.push_back("pausemusic"); }
    void resumeBackgroundMusic() override { calls.push_back("resumemusic"); }
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying; }
    // The number written into the line is the one returned, so a later "stop 2" can be matched to
    // the play that got 2.
    unsigned playEffect(const std::string& name, bool loop) override {
        calls.push_back((loop ? "loop " : "play ") + name + " " + std::to_string(nextId));
        return nextId++;
    }
    void stopEffect(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls.push_back("stopall"); }
    void stopAllEffectsBut(unsigned kept) override { calls.push_back("stopall but " + std::to_string(kept)); }
    // Setting a volume adds no line to the calls, which lets tests expect an empty list even
    // though a new player sets both volumes.
    void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume; }

    std::vector<std::string> calls;
    bool musicPlaying = false;
    // Below any volume the tests expect, so a value still at -1 shows that the player never set
    // it.
    float musicVolume = -1;
    float effectsVolume = -1;
    // Starts at 1 so that 0 stays free to mean that no sound is held.
    unsigned nextId = 1;
};

// A fake engine in place of the real one and the store in a fresh folder of its own.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pethouse-sound-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        engine::KeyValueStore::getInstance()->setDirectory(folder_.string());
        engine::AudioEngine::setInstance(&audio_);
    }

    void TearDown() override {
        // The engine pointer is global while the fake belongs to this fixture, so it has to be
        // cleared before the fixture is destroyed. The store likewise leaves the folder before the
        // folder is deleted.
        engine::AudioEngine::setInstance(nullptr);
        engine::KeyValueStore::getInstance()->setDirectory({});
        std::filesystem::remove_all(folder_);
    }

    // The process's store reads the file again, as after a restart.
    void restartStore() const { engine::KeyValueStore::getInstance()->setDirectory(folder_.string()); }

    // Reads the fixture's own fake, so it says nothing about a test that installs another engine.
    void expectVolumes(float music, float effects) const {
        EXPECT_FLOAT_EQ(audio_.musicVolume, music);
        EXPECT_FLOAT_EQ(audio_.effectsVolume, effects);
    }

    std::filesystem::path folder_;
    FakeAudioEngine audio_;
};

TEST_F(SoundPlayerTest, FirstStartHasMusicAndSoundOnAtTheirVolumes) {
    // Building the player is enough to set the volumes; nothing else is called on it here.
    const SoundPlayer player;
    EXPECT_TRUE(player.isMusicOpen());
    expectVolumes(0.8f, 1.0f);
    EXPECT_THAT(audio_.calls, IsEmpty());
}

TEST_F(SoundPlayerTest, SwitchesApplyAtOnceAndSurviveARestart) {
    // A switch to flip from the state where both are on, and the state expected after it.
    struct Case {
        const char* name;
        void (SoundPlayer::*flip)();
        bool musicOpen;
        bool soundOpen;
    };
    const Case cases[] = {{"music", &SoundPlayer::switchMusic, false, true},
                          {"sound", &SoundPlayer::switchSound, true, false},
                          {"both", &SoundPlayer::switchVolume, false, false}};
    for (const Case& flip : cases) {
        SCOPED_TRACE(flip.name);
        // Removing the file alone is not enough: the store has to read the folder again, or the
        // case would start with the switches flipped by the one before.
        std::filesystem::remove_all(folder_ / "settings.txt");
        restartStore();
        SoundPlayer player;
        (player.*flip.flip)();
        EXPECT_EQ(player.isMusicOpen(), flip.musicOpen);
        // A switch that is off shows as volume 0, while one that is on returns to its own level,
        // 0.8 for music and 1 for effects.
        expectVolumes(flip.musicOpen ? 0.8f : 0, flip.soundOpen ? 1.0f : 0);

        // A switch never flipped is never written: absent reads as on.
        engine::KeyValueStore onDisk(folder_.string());
        // A second store reads the folder by itself, so these values come from the disk and show
        // that the player saved them without being asked.
        EXPECT_EQ(onDisk.getBoolForKey("isMusicOpen", true), flip.musicOpen);
        EXPECT_EQ(onDisk.getBoolForKey("isSoundOpen", true), flip.soundOpen);
        restartStore();
        // Wipes out what the first player set; the volumes checked next can then come only from
        // the restarted one.
        audio_.musicVolume = audio_.effectsVolume = -1;
        const SoundPlayer restarted;
        EXPECT_EQ(restarted.isMusicOpen(), flip.musicOpen);
        expectVolumes(flip.musicOpen ? 0.8f : 0, flip.soundOpen ? 1.0f : 0);
    }
    // Holds over all three cases: flipping switches neither starts nor stops a sound.
    EXPECT_THAT(audio_.calls, IsEmpty());
}

TEST_F(SoundPlayerTest, TheOneSoundButtonFlipsSwitchesThatDifferIntoTheirOpposites) {
    // Writes the settings through a separate store, so the process's store knows nothing of them
    // until it is restarted below. The flush has to come first, or there would be nothing on disk
    // to read.
    engine::KeyValueStore older(folder_.string());
    older.setBoolForKey("isMusicOpen", false);
    older.setBoolForKey("isSoundOpen", true);
    ASSERT_TRUE(older.flush());
    restartStore();
    SoundPlayer player;
    expectVolumes(0, 1.0f);
    // Each switch is inverted by itself: off and on become on and off, and the two are not brought
    // into line.
    player.switchVolume();
    EXPECT_TRUE(player.isMusicOpen());
    expectVolumes(0.8f, 0);
}

TEST_F(SoundPlayerTest, ATrackStartsOnceAndAnotherReplacesIt) {
    SoundPlayer player;
    player.playBackGroundMusic("sound/startmusic.mp3");
    // Asking for the track that is already playing adds no line. Three requests therefore still
    // give three calls, since changing to the other track costs a stop and a start.
    player.playBackGroundMusic("sound/startmusic.mp3");
    player.playBackGroundMusic("sound/bgmusic.mp3");
    EXPECT_THAT(audio_.calls,
                ElementsAre("music sound/startmusic.mp3", "stopmusic", "music sound/bgmusic.mp3"));
}

TEST_F(SoundPlayerTest, MusicSwitchedOffStillStartsTracksSilentlyAndSwitchingOnNeedsNoRestart) {
    SoundPlayer player;
    player.switchMusic();
    // The track is started although music is off, and is merely silent at volume 0. That is why
    // switching on later needs no new "music" line.
    player.playBackGroundMusic("sound/bgmusic.mp3");
    EXPECT_THAT(audio_.calls, ElementsAre("music sound/bgmusic.mp3"));
    expectVolumes(0, 1.0f);
    player.switchMusic();
    expectVolumes(0.8f, 1.0f);
    EXPECT_THAT(audio_.calls, ElementsAre("music sound/bgmusic.mp3"));
}

TEST_F(SoundPlayerTest, StoppedMusicIsRememberedAndResumesFromItsStart) {
    SoundPlayer player;
    // With no track remembered, resuming must do nothing.
    player.resumeBackGroundMusic();
    EXPECT_THAT(audio_.calls, IsEmpty());
    player.playBackGroundMusic("sound/startmusic.mp3");
    player.stopBackGroundMusic();
    // The track comes back through a fresh "music" call and not through "resumemusic", so it plays
    // from the beginning.
    player.resumeBackGroundMusic();
    EXPECT_THAT(audio_.calls,
                ElementsAre("music sound/startmusic.mp3", "stopmusic", "music sound/startmusic.mp3"));
}

// What the app does when it leaves for the background and when it comes back.
void leave(SoundPlayer& player) {
    // Music is stopped here and not paused, so the player itself has to remember which track to
    // start again.
    player.stopBackGroundMusic();
    player.stopAlleffect();
}
void comeBack(SoundPlayer& player) {
    player.resumeBackGroundMusic();
    player.resumeAllEffect();
}

TEST_F(SoundPlayerTest, ComingBackRestartsTheTrackAndOnlyARunningWashingLoop) {
    // What runs before the app leaves, and the exact engine calls expected when it returns. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* name;
        void (*before)(SoundPlayer&);
        std::vector<std::string> callsOnReturn;
    };
    const Case cases[] = {
        {"nothing was ever started", [](SoundPlayer&) {}, {}},
        {"music, washer, pipe and a tool",
         [](SoundPlayer& player) {
             // Music takes no number, so the washer gets 1, the pipe 2 and the broom 3. The
             // restarted washer is therefore 4, and neither pipe nor broom comes back.
             player.playBackGroundMusic("sound/startmusic.mp3");
             player.playwashingEffect();
             player.playAddPipeEffect();
             player.playBroomToolEffect();
         },
         {"music sound/startmusic.mp3", "loop sound/washmachine.mp3 4"}},
        {"the washer was stopped before",
         [](SoundPlayer& player) {
             player.playBackGroundMusic("sound/bgmusic.mp3");
             player.playwashingEffect();
             // Stopping the washer by its own call makes the player forget it, so just the music
             // returns.
             player.stopWashingEffect();
         },
         {"music sound/bgmusic.mp3"}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        // A new fake for each case starts numbering at 1 again, which the expected "4" relies on.
        FakeAudioEngine audio;
        engine::AudioEngine::setInstance(&audio);
        SoundPlayer player;
        run.before(player);
        leave(player);
        EXPECT_EQ(player.getPipeId(), 0u);
        // Drops the lines from starting and leaving, so that the comparison covers the return
        // alone.
        audio.calls.clear();
        comeBack(player);
        EXPECT_EQ(audio.calls, run.callsOnReturn);
        // Puts the fixture's fake back while the local one still exists; otherwise the global
        // pointer would be left pointing at a destroyed object.
        engine::AudioEngine::setInstance(&audio_);
    }
}

TEST_F(SoundPlayerTest, KeptIdsStopTheirLoopAndZeroNeverReachesTheEngine) {
    SoundPlayer player;
    // No loop has been started, so there is no number to stop and the engine must not see "stop
    // 0".
    player.stopWateringEffect();
    player.stopWashingEffect();
    EXPECT_THAT(audio_.calls, IsEmpty());

    const unsigned watering = player.playWateringEffect();
    const unsigned washing = player.playwashingEffect();
    const unsigned pipe = player.playAddPipeEffect();
    EXPECT_EQ(player.getPipeId(), pipe);
    // Stopping everything forgets only the pipe.
    player.stopAlleffect();
    // The pipe's number is dropped, but those of the watering and washing loops are kept. The
    // stops further down depend on that difference.
    EXPECT_EQ(player.getPipeId(), 0u);
    audio_.calls.clear();
    // The first pair of stops sends the kept numbers 1 and 2. The second pair sends nothing,
    // because a number is forgotten once it has been used.
    player.stopWateringEffect();
    player.stopWashingEffect();
    player.stopWateringEffect();
    player.stopWashingEffect();
    // Adds no line, as the washing loop was stopped by its own call just before and is no longer
    // there to restart.
    player.resumeAllEffect();
    EXPECT_THAT(audio_.calls,
                ElementsAre("stop " + std::to_string(watering), "stop " + std::to_string(washing)));
}

TEST_F(SoundPlayerTest, LeavingASceneStopsItsSoundsButTheLastClickOrLaughThatMovesOn) {
    // A sound that may run on into the next scene, with the method that plays it.
    struct Passing {
        const char* name;
        unsigned (SoundPlayer::*play)();
    };
    const Passing passing[] = {{"start", &SoundPlayer::playStartClickedEffect},
                               {"next", &SoundPlayer::playNextClickedEffect},
                               {"reset", &SoundPlayer::playResetClickedEffect},
                               {"cat", &SoundPlayer::playCatSmileEffect},
                               {"dog", &SoundPlayer::playDogSmileEffect}};
    for (const Passing& sound : passing) {
        SCOPED_TRACE(sound.name);
        // The player is new in each round but the fake is shared, so numbers run on. A round plays
        // five effects: the click is 2 in the first round and 7 in the second.
        SoundPlayer player;
        const unsigned pipe = player.playAddPipeEffect();
        ASSERT_EQ(player.getPipeId(), pipe);
        const unsigned click = (player.*sound.play)();
        // The scene's own sounds after the click do not take its place.
        player.playTapClotheEffect();
        player.playPowderEffect();
        // The home click is not one of the sounds that move on, so playing it last must not
        // replace the number kept.
        player.playHomeClickedEffect();
        player.stopSceneEffects();
        EXPECT_EQ(audio_.calls.back(), "stopall but " + std::to_string(click));
        EXPECT_EQ(player.getPipeId(), 0u);
    }
    SoundPlayer player;
    player.playTapClotheEffect();
    // This new player has played just a tap, so it has nothing to spare and passes 0, a number the
    // fake never gives out.
    player.stopSceneEffects();
    EXPECT_EQ(audio_.calls.back(), "stopall but 0") << "with no click, every effect stops";
}

TEST_F(SoundPlayerTest, EveryEffectPlaysItsAssetOnceOrLooping) {
    // A play method and the line it should record, without the number at the end. Some methods
    // share an asset, so the same line can appear for more than one of them.
    struct Effect {
        unsigned (SoundPlayer::*play)();
        const char* call;
    };
    const Effect effects[] = {
        {&SoundPlayer::playHomeClickedEffect, "play sound/studio basic/home.mp3"},
        {&SoundPlayer::playNextClickedEffect, "play sound/studio basic/next.mp3"},
        {&SoundPlayer::playResetClickedEffect, "play sound/studio basic/reset.mp3"},
        {&SoundPlayer::playStartClickedEffect, "play sound/studio basic/start.mp3"},
        {&SoundPlayer::playCatSmileEffect, "play sound/cat_smile.mp3"},
        {&SoundPlayer::playDogSmileEffect, "play sound/dog_smile.mp3"},
        {&SoundPlayer::playsucceedEffect, "play sound/complete.mp3"},
        {&SoundPlayer::playFailedEffect, "play sound/failed.mp3"},
        {&SoundPlayer::playRakeEffect, "play sound/rake.m4a"},
        {&SoundPlayer::playShovleEffect, "play sound/shovel.mp3"},
        {&SoundPlayer::playTapSeedEffect, "play sound/tap.mp3"},
        {&SoundPlayer::playPutSeedEffect, "play sound/seed.mp3"},
        {&SoundPlayer::playWateringEffect, "loop sound/watering.mp3"},
        {&SoundPlayer::playTapIncentEffect, "play sound/flyguy.mp3"},
        {&SoundPlayer::playTapSunEffect, "play sound/tapsun.mp3"},
        {&SoundPlayer::playTapcloudEffect, "play sound/tapcloud.mp3"},
        {&SoundPlayer::playsunAnimation, "play sound/sun_jump.mp3"},
        {&SoundPlayer::playPutSnailEffect, "play sound/snails.mp3"},
        {&SoundPlayer::playStarEffect, "play sound/star.mp3"},
        {&SoundPlayer::playTapClotheEffect, "play sound/tap.mp3"},
        {&SoundPlayer::playPowderEffect, "loop sound/powder.mp3"},
        {&SoundPlayer::playPowerSwitchEffect, "play sound/switch.mp3"},
        {&SoundPlayer::playwashingEffect, "loop sound/washmachine.mp3"},
        {&SoundPlayer::playpluzzleRight, "play sound/puzzle_right.mp3"},
        {&SoundPlayer::playpluzzleWrong, "play sound/puzzle_wrong.mp3"},
        {&SoundPlayer::playBroomToolEffect, "loop sound/clean.mp3"},
        {&SoundPlayer::playVacuumToolEffect, "loop sound/cleaner.mp3"},
        {&SoundPlayer::playBroom2ToolEffect, "loop sound/clean.mp3"},
        {&SoundPlayer::playMopToolEffect, "loop sound/floor.mp3"},
        {&SoundPlayer::playRagToolEffect, "loop sound/glass.mp3"},
        {&SoundPlayer::playWaterCanEffect, "loop sound/spray.mp3"},
        {&SoundPlayer::playTapmuralsEffect, "play sound/tap_painting.mp3"},
        {&SoundPlayer::playSortBedEffect, "play sound/bed_tide.mp3"},
        {&SoundPlayer::playswitchLightEffect, "play sound/switch.mp3"},
        {&SoundPlayer::playDragToysEffect, "play sound/drag.mp3"},
        {&SoundPlayer::playPandaJumpEffect, "play sound/jump.mp3"},
        {&SoundPlayer::playSkullEffect, "play sound/evil_smile.mp3"},
        {&SoundPlayer::playRunningcarEffect, "play sound/road3.mp3"},
        {&SoundPlayer::playTapDoorEffect, "play sound/door.mp3"},
        {&SoundPlayer::playAddOilEffect, "loop sound/oil.mp3"},
        {&SoundPlayer::playAddPipeEffect, "loop sound/pipe.mp3"},
        {&SoundPlayer::playWateringEffectonCar, "loop sound/watering.mp3"},
        {&SoundPlayer::playSpongeEffect, "loop sound/sponge.mp3"},
        {&SoundPlayer::playBrushEffect, "loop sound/brush.mp3"},
        {&SoundPlayer::playTowelEffect, "loop sound/towel.mp3"},
        {&SoundPlayer::playWaxEffect, "play sound/wax.mp3"},
        {&SoundPlayer::playonRoadEffect, "loop sound/onroad.mp3"},
    };
    // One player serves the whole table, with earlier loops never stopped, so a new effect must
    // neither end nor be held back by one that is running.
    SoundPlayer player;
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.call);
        audio_.calls.clear();
        // Read before playing, since the fake raises the counter with each play. The ninth row,
        // for example, must record "play sound/rake.m4a 9" and return 9.
        const unsigned expectedId = audio_.nextId;
        EXPECT_EQ((player.*effect.play)(), expectedId);
        // Matches the whole list, so an additional call, such as a stop before the play, would
        // fail the row too.
        EXPECT_THAT(audio_.calls, ElementsAre(std::string(effect.call) + " " + std::to_string(expectedId)));
    }
}

} // namespace
