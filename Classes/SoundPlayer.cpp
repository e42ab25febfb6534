/*
 * Sends music and effects to the audio engine and keeps two on/off switches read from the stored
 * settings. A switch that is off sets the volume to 0 and does not block playback, so a sound
 * started while muted can become audible later. The ids of a few effects are remembered so that
 * they can be stopped by name, resumed when the app returns or spared at a scene change; the other
 * play methods just hand the id to their caller.
 */
#include "SoundPlayer.h"

#include "platform/AudioEngine.h"
#include "platform/KeyValueStore.h"

namespace {

constexpr const char* kMusicKey = "isMusicOpen";
constexpr const char* kSoundKey = "isSoundOpen";
// The remembered track before any was requested.
constexpr const char* kNoMusic = "nomusic";
constexpr float kMusicVolume = 0.8f;
constexpr float kEffectsVolume = 1.0f;
constexpr bool kLoops = true;
constexpr bool kOnce = false;

engine::AudioEngine& audio() {
    return *engine::AudioEngine::getInstance();
}

// Flips a stored switch; the caller writes the store to disk.
void flipStored(bool& value, const char* key) {
    // Flips the value in memory, not the stored one: after silenceThisRun() the first flip stores
    // true whatever was stored before.
    value = !value;
    engine::KeyValueStore::getInstance()->setBoolForKey(key, value);
}

void writeStore() {
    engine::KeyValueStore::getInstance()->flush();
}

} // namespace

SoundPlayer::SoundPlayer() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    soundOpen = store->getBoolForKey(kSoundKey, true);
    musicOpen = store->getBoolForKey(kMusicKey, true);
    applyVolumes();
}

// Has to follow each change of musicOpen or soundOpen, because the engine learns of a switch
// through these volumes alone.
void SoundPlayer::applyVolumes() const {
    audio().setBackgroundMusicVolume(musicOpen ? kMusicVolume : 0);
    audio().setEffectsVolume(soundOpen ? kEffectsVolume : 0);
}

void SoundPlayer::switchMusic() {
    flipStored(musicOpen, kMusicKey);
    writeStore();
    applyVolumes();
}

void SoundPlayer::switchSound() {
    flipStored(soundOpen, kSoundKey);
    writeStore();
    applyVolumes();
}

void SoundPlayer::switchVolume() {
    // One write for both, so that a kill can never store one switch flipped without the other.
    flipStored(musicOpen, kMusicKey);
    flipStored(soundOpen, kSoundKey);
    writeStore();
    applyVolumes();
}

void SoundPlayer::silenceThisRun() {
    musicOpen = false;
    soundOpen = false;
    applyVolumes();
}

void SoundPlayer::playBackGroundMusic(const char* file) {
    // A repeated request leaves the track running without a restart. The name survives
    // stopBackGroundMusic(), so after a stop the same track comes back through
    // resumeBackGroundMusic(), not through this method.
    if (currentMusic == file) {
        return;
    }
    currentMusic = file;
    if (audio().isBackgroundMusicPlaying()) {
        audio().stopBackgroundMusic();
    }
    audio().playBackgroundMusic(currentMusic);
}

void SoundPlayer::stopBackGroundMusic() {
    audio().stopBackgroundMusic();
}

// Asks the engine to play the remembered track anew; before the first request there is none and
// nothing happens.
void SoundPlayer::resumeBackGroundMusic() {
    if (currentMusic != kNoMusic) {
        audio().playBackgroundMusic(currentMusic);
    }
}

unsigned SoundPlayer::playEffect(const char* file, bool loop) {
    return audio().playEffect(file, loop);
}

// An id of 0 means nothing to stop. The caller's variable is cleared through the reference, so a
// second call with it does nothing.
void SoundPlayer::stopEffect(uint32_t& id) {
    if (id != 0) {
        audio().stopEffect(id);
    }
    id = 0;
}

// The id is not put in passingEffectId, so stopSceneEffects() does not spare this sound.
unsigned SoundPlayer::playHomeClickedEffect() {
    return playEffect("sound/studio basic/home.mp3", kOnce);
}
// passingEffectId marks a sound that may play on across a scene change. One id is held, so a later
// start, reset or smile effect takes its place.
unsigned SoundPlayer::playNextClickedEffect() {
    return passingEffectId = playEffect("sound/studio basic/next.mp3", kOnce);
}
unsigned SoundPlayer::playResetClickedEffect() {
    return passingEffectId = playEffect("sound/studio basic/reset.mp3", kOnce);
}
unsigned SoundPlayer::playStartClickedEffect() {
    return passingEffectId = playEffect("sound/studio basic/start.mp3", kOnce);
}
unsigned SoundPlayer::playCatSmileEffect() {
    return passingEffectId = playEffect("sound/cat_smile.mp3", kOnce);
}
unsigned SoundPlayer::playDogSmileEffect() {
    return passingEffectId = playEffect("sound/dog_smile.mp3", kOnce);
}
unsigned SoundPlayer::playsucceedEffect() {
    return playEffect("sound/complete.mp3", kOnce);
}
unsigned SoundPlayer::playFailedEffect() {
    return playEffect("sound/failed.mp3", kOnce);
}
unsigned SoundPlayer::playRakeEffect() {
    return playEffect("sound/rake.m4a", kOnce);
}
unsigned SoundPlayer::playShovleEffect() {
    return playEffect("sound/shovel.mp3", kOnce);
}
unsigned SoundPlayer::playTapSeedEffect() {
    return playEffect("sound/tap.mp3", kOnce);
}
unsigned SoundPlayer::playPutSeedEffect() {
    return playEffect("sound/seed.mp3", kOnce);
}
// Just the latest id is held, so call stopWateringEffect() before starting another loop.
unsigned SoundPlayer::playWateringEffect() {
    return wateringEffectId = playEffect("sound/watering.mp3", kLoops);
}
unsigned SoundPlayer::playTapIncentEffect() {
    return playEffect("sound/flyguy.mp3", kOnce);
}
unsigned SoundPlayer::playTapSunEffect() {
    return playEffect("sound/tapsun.mp3", kOnce);
}
unsigned SoundPlayer::playTapcloudEffect() {
    return playEffect("sound/tapcloud.mp3", kOnce);
}
unsigned SoundPlayer::playsunAnimation() {
    return playEffect("sound/sun_jump.mp3", kOnce);
}
unsigned SoundPlayer::playPutSnailEffect() {
    return playEffect("sound/snails.mp3", kOnce);
}
unsigned SoundPlayer::playStarEffect() {
    return playEffect("sound/star.mp3", kOnce);
}
unsigned SoundPlayer::playTapClotheEffect() {
    return playEffect("sound/tap.mp3", kOnce);
}
// The loop's id is returned and not remembered here, so the caller must keep it and pass it to
// stopEffect(); the same goes for the tool, oil, sponge, brush, towel and road loops below.
unsigned SoundPlayer::playPowderEffect() {
    return playEffect("sound/powder.mp3", kLoops);
}
unsigned SoundPlayer::playPowerSwitchEffect() {
    return playEffect("sound/switch.mp3", kOnce);
}
// A nonzero washingEffectId also serves as the sign that the loop is wanted, which
// resumeWashingEffect() reads.
unsigned SoundPlayer::playwashingEffect() {
    return washingEffectId = playEffect("sound/washmachine.mp3", kLoops);
}
unsigned SoundPlayer::playpluzzleRight() {
    return playEffect("sound/puzzle_right.mp3", kOnce);
}
unsigned SoundPlayer::playpluzzleWrong() {
    return playEffect("sound/puzzle_wrong.mp3", kOnce);
}
unsigned SoundPlayer::playBroomToolEffect() {
    return playEffect("sound/clean.mp3", kLoops);
}
unsigned SoundPlayer::playVacuumToolEffect() {
    return playEffect("sound/cleaner.mp3", kLoops);
}
unsigned SoundPlayer::playBroom2ToolEffect() {
    return playEffect("sound/clean.mp3", kLoops);
}
unsigned SoundPlayer::playMopToolEffect() {
    return playEffect("sound/floor.mp3", kLoops);
}
unsigned SoundPlayer::playRagToolEffect() {
    return playEffect("sound/glass.mp3", kLoops);
}
unsigned SoundPlayer::playWaterCanEffect() {
    return playEffect("sound/spray.mp3", kLoops);
}
unsigned SoundPlayer::playTapmuralsEffect() {
    return playEffect("sound/tap_painting.mp3", kOnce);
}
unsigned SoundPlayer::playSortBedEffect() {
    return playEffect("sound/bed_tide.mp3", kOnce);
}
unsigned SoundPlayer::playswitchLightEffect() {
    return playEffect("sound/switch.mp3", kOnce);
}
unsigned SoundPlayer::playDragToysEffect() {
    return playEffect("sound/drag.mp3", kOnce);
}
unsigned SoundPlayer::playPandaJumpEffect() {
    return playEffect("sound/jump.mp3", kOnce);
}
unsigned SoundPlayer::playSkullEffect() {
    return playEffect("sound/evil_smile.mp3", kOnce);
}
unsigned SoundPlayer::playRunningcarEffect() {
    return playEffect("sound/road3.mp3", kOnce);
}
unsigned SoundPlayer::playTapDoorEffect() {
    return playEffect("sound/door.mp3", kOnce);
}
unsigned SoundPlayer::playAddOilEffect() {
    return playEffect("sound/oil.mp3", kLoops);
}
unsigned SoundPlayer::playAddPipeEffect() {
    return pipeEffectId = playEffect("sound/pipe.mp3", kLoops);
}
// Same file as playWateringEffect(), but the id is not stored, so stopWateringEffect() does not
// end it.
unsigned SoundPlayer::playWateringEffectonCar() {
    return playEffect("sound/watering.mp3", kLoops);
}
unsigned SoundPlayer::playSpongeEffect() {
    return playEffect("sound/sponge.mp3", kLoops);
}
unsigned SoundPlayer::playBrushEffect() {
    return playEffect("sound/brush.mp3", kLoops);
}
unsigned SoundPlayer::playTowelEffect() {
    return playEffect("sound/towel.mp3", kLoops);
}
unsigned SoundPlayer::playWaxEffect() {
    return playEffect("sound/wax.mp3", kOnce);
}
unsigned SoundPlayer::playonRoadEffect() {
    return playEffect("sound/onroad.mp3", kLoops);
}

void SoundPlayer::stopWateringEffect() {
    stopEffect(wateringEffectId);
}

void SoundPlayer::stopWashingEffect() {
    stopEffect(washingEffectId);
}

void SoundPlayer::resumeWashingEffect() {
    // stopAlleffect() silences the loop but leaves its id. If the id was 7 when the app left, it
    // is still 7 on return and a new loop starts; after stopWashingEffect() it is 0 and nothing
    // starts.
    if (washingEffectId != 0) {
        playwashingEffect();
    }
}

void SoundPlayer::resumeAllEffect() {
    resumeWashingEffect();
}

// washingEffectId must keep its value here, or resumeWashingEffect() would find nothing to
// restart.
void SoundPlayer::stopAlleffect() {
    pipeEffectId = 0;
    audio().stopAllEffects();
}

// Spares the effect held in passingEffectId, so the click that leads to a new scene can finish
// while the old scene's loops end.
void SoundPlayer::stopSceneEffects() {
    pipeEffectId = 0;
    audio().stopAllEffectsBut(passingEffectId);
}
