/*
 * Runs the mixer-backed engine on SDL's dummy driver and compares three views of it: what its own
 * calls answer, what SDL_mixer reports about channels and music, and what the logs hold. The
 * fixture gives each test a started engine whose asset root is a folder of short tones; the last
 * tests replace that engine to cover a missing driver, a mixer that is not loaded yet and a
 * library that cannot be loaded. Two logs are in play: the log file takes failures and device
 * changes, while SoundLog takes the calls themselves. Both are matched in full in places, so an
 * extra line fails a test as surely as a missing one.
 */
#include "SoundFiles.h"

#include "Director.h"
#include "base/Log.h"
#include "harness/SoundLog.h"
#include "platform/FileUtils.h"
#include "platform/MixerAudioEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::AudioEngine;
using engine::MixerAudioEngine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An engine on the dummy audio driver, asset root in a folder of made-up sounds, log lines captured.
class MixerAudioEngineTest : public ::testing::Test {
protected:
    // The engine comes last: the driver name, asset root and both logs must be in place before it
    // starts. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds_.writeToneWav("tone.wav", 0.25);
        sounds_.writeToneWav("other.wav", 0.25);
        sounds_.writeBytes("broken.mp3", "this is not a sound at all");
        // FileUtils is one shared instance, so the old root is kept for TearDown to put back.
        previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
        engine::FileUtils::getInstance()->setAssetRoot(sounds_.path().string());
        logPath_ = (sounds_.path() / "log.txt").string();
        engine::setLogFile(logPath_);
        // SoundLog is shared by the whole process; lines left by an earlier test would upset the
        // exact contents and counts expected below.
        engine::SoundLog::getInstance().clear();
        engine::SoundLog::getInstance().setEnabled(true);
        audio_ = std::make_unique<MixerAudioEngine>();
        ASSERT_TRUE(audio_->start());
    }

    // The engine goes first, while the logs and the asset root it was started with still stand.
    void TearDown() override {
        audio_.reset();
        engine::SoundLog::getInstance().setEnabled(false);
        engine::SoundLog::getInstance().clear();
        engine::setLogFile("");
        engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
    }

    // Reads the file afresh on each call, so a test sees what has been written up to that moment.
    [[nodiscard]] std::vector<std::string> logLines() const {
        std::ifstream in(logPath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Declared first and so destroyed last: the folder outlives the engine that plays from it.
    SoundFolder sounds_;
    std::string previousRoot_;
    std::string logPath_;
    std::unique_ptr<MixerAudioEngine> audio_;
};

TEST_F(MixerAudioEngineTest, EffectIdsGrowAndFailedPlaysGiveTheHarmlessIdWithOneLogLine) {
    ASSERT_TRUE(audio_->hasDevice());
    // One attempted play and whether it should give a real id.
    struct Play {
        const char* name;
        bool loop;
        bool plays;
    };
    // Failures stand between successes to show that a failed play does not disturb the ids after
    // it. The missing file is tried once as a single play and once as a loop.
    const Play plays[] = {{"tone.wav", false, true}, {"missing.wav", false, false},
                          {"tone.wav", true, true},  {"broken.mp3", false, false},
                          {"other.wav", true, true}, {"missing.wav", true, false}};
    // Starting from the no-effect id makes the first real id prove that it lies above it.
    unsigned lastId = AudioEngine::kNoEffect;
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        const unsigned id = audio_->playEffect(play.name, play.loop);
        if (play.plays) {
            EXPECT_GT(id, lastId);
            lastId = id;
        } else {
            EXPECT_EQ(id, AudioEngine::kNoEffect);
        }
    }
    // Three failed plays, three lines in the order they were tried. The missing file is reported
    // on both attempts, and the successful plays add nothing.
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("\"missing.wav\""), HasSubstr("\"broken.mp3\""),
                                        HasSubstr("\"missing.wav\"")));
}

TEST_F(MixerAudioEngineTest, CompressedSoundsPlayAsEffectsAndMusic) {
    if (!sounds_.writeEncodedTone("tone.m4a", "aac", 0.25, 44100) ||
        !sounds_.writeEncodedTone("tone.mp3", "libmp3lame", 0.25, 44100)) {
        GTEST_SKIP() << "no ffmpeg program to make the files";
    }
    // SDL_mixer has no AAC decoder: the .m4a effect can only play through FFmpeg.
    EXPECT_NE(audio_->playEffect("tone.m4a", true), AudioEngine::kNoEffect);
    EXPECT_NE(audio_->playEffect("tone.mp3", true), AudioEngine::kNoEffect);
    // Both effects loop, so neither can run out before the count. Channel -1 asks SDL_mixer about
    // all channels together.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // The same MP3 now goes through the music path, which SDL_mixer keeps apart from the effect
    // channels.
    audio_->playBackgroundMusic("tone.mp3");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_THAT(logLines(), IsEmpty());
}

// Loops are used throughout, so a drop in the channel count can only come from a stop call.
TEST_F(MixerAudioEngineTest, StoppingAnIdStopsThatEffectOnlyAndStaleIdsAreIgnored) {
    const unsigned first = audio_->playEffect("tone.wav", true);
    const unsigned second = audio_->playEffect("other.wav", true);
    ASSERT_EQ(Mix_Playing(-1), 2);

    audio_->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Three kinds of id with nothing to stop: one already stopped, the no-effect id, and one that
    // was never given out.
    for (const unsigned ignored : {first, AudioEngine::kNoEffect, second + 100}) {
        audio_->stopEffect(ignored);
    }
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The newer effect takes a channel the old ids once had; stopping those must not silence it.
    const unsigned third = audio_->playEffect("tone.wav", true);
    audio_->stopEffect(first);
    audio_->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(third);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioEngineTest, StoppingAllButOneLetsThatOnePlayOn) {
    const unsigned first = audio_->playEffect("tone.wav", true);
    const unsigned kept = audio_->playEffect("other.wav", true);
    // This one plays only once, so it must still be sounding at the count below; the tone lasts a
    // quarter of a second.
    audio_->playEffect("tone.wav", false);
    ASSERT_EQ(Mix_Playing(-1), 3);

    audio_->stopAllEffectsBut(kept);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // This id went stale when the others were stopped, so the spared effect must play on.
    audio_->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(kept);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the spared effect is still known by its id";

    audio_->playEffect("tone.wav", true);
    // With the no-effect id there is nothing to spare, so this acts as a plain stop of everything.
    audio_->stopAllEffectsBut(AudioEngine::kNoEffect);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio_->playEffect("tone.wav", true);
    audio_->stopAllEffectsBut(kept);
    EXPECT_EQ(Mix_Playing(-1), 0) << "sparing an effect that has stopped spares nothing";
    const std::vector<std::string>& sounds = engine::SoundLog::getInstance().lines();
    // The last two rounds left four lines. Sparing the no-effect id is logged as a plain stopall,
    // while the stale id is written out although it spared nothing.
    EXPECT_THAT(std::vector<std::string>(sounds.end() - 4, sounds.end()),
                ElementsAre(HasSubstr("loop tone.wav"), HasSubstr(" stopall"), HasSubstr("loop tone.wav"),
                            HasSubstr(" stopall but " + std::to_string(kept))));
}

TEST_F(MixerAudioEngineTest, MusicPlaysPausesResumesAndStopsAndAMissingTrackChangesNothing) {
    audio_->playBackgroundMusic("tone.wav");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // A track that cannot be found must leave the current one playing, not stop it first and then
    // fail.
    audio_->playBackgroundMusic("missing.mp3");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("\"missing.mp3\"")));

    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // SDL_mixer counts paused music as playing, so the pause has to be read from Mix_PausedMusic.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio_->playBackgroundMusic("other.wav");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(MixerAudioEngineTest, VolumesAreClampedAndReachTheMixer) {
    struct Case {
        float requested;
        float kept;
        int mixer;
    };
    // The mixer takes whole steps up to MIX_MAX_VOLUME, which is 128: 0.8 gives 102.4, cut to 102.
    // Requests of 1.5 and -1 are first brought to 1 and 0, and the getters return those clamped
    // values.
    for (const Case& volume :
         {Case{0.8f, 0.8f, 102}, Case{0, 0, 0}, Case{1.5f, 1, MIX_MAX_VOLUME}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(volume.requested);
        audio_->setBackgroundMusicVolume(volume.requested);
        audio_->setEffectsVolume(volume.requested);
        EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), volume.kept);
        EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), volume.kept);
        // A volume of -1 only asks and changes nothing. For channel -1 Mix_Volume answers the
        // average over the channels, which matches when they share one volume.
        EXPECT_EQ(Mix_VolumeMusic(-1), volume.mixer);
        EXPECT_EQ(Mix_Volume(-1, -1), volume.mixer);
    }
}

TEST_F(MixerAudioEngineTest, EveryCallIsInTheSoundLogWithTheFrameTime) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // One frame of half a second after the reset puts the clock at 0.5, hence the 0.500 that
    // starts each line below.
    director->drawScene(0.5f);

    audio_->playBackgroundMusic("tone.wav");
    const unsigned id = audio_->playEffect("tone.wav", true);
    audio_->playEffect("other.wav", false);
    audio_->playEffect("missing.wav", false);
    audio_->stopEffect(id);
    audio_->stopAllEffects();
    audio_->setBackgroundMusicVolume(0.8f);
    audio_->setEffectsVolume(0);
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    audio_->stopBackgroundMusic();
    director->reset();

    // A new engine numbers its effects from 1, so the loop is 1 and the next play 2. The failed
    // play is logged too, with id 0.
    EXPECT_THAT(engine::SoundLog::getInstance().lines(),
                ElementsAre("0.500 music tone.wav", "0.500 loop tone.wav 1", "0.500 play other.wav 2",
                            "0.500 play missing.wav 0", "0.500 stop 1", "0.500 stopall",
                            "0.500 volume music 0.8", "0.500 volume effects 0", "0.500 pausemusic",
                            "0.500 resumemusic", "0.500 stopmusic"));
}

TEST_F(MixerAudioEngineTest, AfterTheDeviceIsLostTheNextOneGetsTheMusicAndVolumesBack) {
    audio_->setBackgroundMusicVolume(0.5f);
    audio_->setEffectsVolume(0.25f);
    audio_->playBackgroundMusic("tone.wav");
    const unsigned cutOff = audio_->playEffect("tone.wav", true);

    // A made-up notice that an output device, not a recording one, was removed.
    SDL_Event removed{};
    removed.adevice.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.iscapture = 0;
    // Pushing an event calls SDL's event watches at once; the flush then takes it off the queue.
    // So update() has to act on what was noted at the push and cannot rely on finding the event
    // queued.
    SDL_PushEvent(&removed);
    SDL_FlushEvent(SDL_AUDIODEVICEREMOVED);
    audio_->update();

    ASSERT_TRUE(audio_->hasDevice());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // The volumes set before the loss, in mixer steps: 0.5 x 128 = 64 and 0.25 x 128 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_Volume(-1, -1), 32);
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("went away"), HasSubstr("open")));
    // Effects cut off by the loss stay gone; new ones go on from the old ids.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The id count survives the reopening. Had it begun again at 1, the old id could name this new
    // effect and the stop below would silence it.
    EXPECT_GT(audio_->playEffect("other.wav", true), cutOff);
    audio_->stopEffect(cutOff);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioEngineTest, WithoutAudioEveryCallStillAnswersSilently) {
    // Closes the working device before the driver name changes; assigning a new engine directly
    // would build it while the old one was still alive.
    audio_.reset();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio_ = std::make_unique<MixerAudioEngine>();
    audio_->start();
    // The environment belongs to the whole process, so the working driver is named again at once
    // for whatever runs later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(audio_->hasDevice());

    // Without a device a play still gets a fresh, growing id, so callers need no special case.
    // Only a file that cannot be found gives the no-effect id.
    const unsigned first = audio_->playEffect("tone.wav", false);
    EXPECT_NE(first, AudioEngine::kNoEffect);
    EXPECT_GT(audio_->playEffect("tone.wav", true), first);
    EXPECT_EQ(audio_->playEffect("missing.wav", false), AudioEngine::kNoEffect);
    audio_->stopAllEffects();
    audio_->playBackgroundMusic("tone.wav");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->update();
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("no audio"), HasSubstr("\"missing.wav\"")));
}

// Before SDL_mixer is there, volumes and switches are only kept; the first sound waits for the library, and
// the mixer then gets what was asked before it.
TEST_F(MixerAudioEngineTest, CallsBeforeTheMixerLoadsTakeEffectOnceItIsThere) {
    // Two ways to the library: in the first round the first sound has to bring it in, in the
    // second update() is called until it is there.
    for (const bool firstFrameShown : {false, true}) {
        SCOPED_TRACE(firstFrameShown ? "loaded after the first frame" : "loaded by the first sound");
        // Not started here, unlike the fixture's engine, which this assignment destroys.
        audio_ = std::make_unique<MixerAudioEngine>();
        audio_->setBackgroundMusicVolume(0.5f);
        audio_->setEffectsVolume(0.25f);
        audio_->stopAllEffects();
        EXPECT_FALSE(audio_->hasDevice());
        if (firstFrameShown) {
            // Bounded: the loading thread ends with the library or without it.
            for (int frame = 0; frame < 100000 && !audio_->hasDevice(); ++frame) {
                audio_->update();
                // One millisecond a round, so the wait gives up after roughly 100 seconds and the
                // ASSERT below reports it.
                SDL_Delay(1);
            }
            ASSERT_TRUE(audio_->hasDevice());
        }
        const unsigned id = audio_->playEffect("tone.wav", true);
        EXPECT_NE(id, AudioEngine::kNoEffect);
        EXPECT_EQ(audio_->playEffect("broken.mp3", false), AudioEngine::kNoEffect) << "decoded, not guessed";
        audio_->playBackgroundMusic("other.wav");
        EXPECT_TRUE(audio_->hasDevice());
        EXPECT_EQ(Mix_Playing(-1), 1);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        // Both volumes were asked for before the mixer was there: 0.5 becomes 64 and 0.25 becomes
        // 32 of 128.
        EXPECT_EQ(Mix_VolumeMusic(-1), 64);
        EXPECT_EQ(Mix_Volume(-1, -1), 32);
    }
}

TEST_F(MixerAudioEngineTest, WithoutTheMixerLibraryEveryCallAnswersSilentlyAfterOneLogLine) {
    // A library name that cannot be loaded stands in for a system without SDL_mixer.
    audio_ = std::make_unique<MixerAudioEngine>("libno-such-mixer.so.0");
    audio_->update();
    const unsigned first = audio_->playEffect("tone.wav", false);
    EXPECT_NE(first, AudioEngine::kNoEffect);
    EXPECT_GT(audio_->playEffect("broken.mp3", true), first) << "no decoder to ask: it counts as played";
    EXPECT_EQ(audio_->playEffect("missing.wav", false), AudioEngine::kNoEffect);
    audio_->playBackgroundMusic("tone.wav");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->setEffectsVolume(0.5f);
    audio_->stopEffect(first);
    audio_->stopAllEffects();
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    audio_->stopBackgroundMusic();
    for (int frame = 0; frame < 3; ++frame) {
        audio_->update();
    }
    EXPECT_FALSE(audio_->hasDevice());
    // The failed load is reported once, however many calls and frames follow; the missing file
    // still gets its own line.
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("cannot load SDL_mixer"), HasSubstr("\"missing.wav\"")));
    // Three effect plays, one music start, one volume, two stops, then pause, resume and stop of
    // the music make 10. The update() calls leave no line.
    EXPECT_EQ(engine::SoundLog::getInstance().lines().size(), 10u);
}

} // namespace
