#pragma once

#include "SingleTon.h"

#include <cstdint>
#include <string>

// The one place the game makes sound from: the music and sound switches (stored, applied as volumes), the
// background track without restarts, and one named operation per effect so that the asset names live here.
// Each play returns the audio engine's id of the effect; three looping effects keep theirs here.
class SoundPlayer : public SingleTon<SoundPlayer> {
public:
    // Reads both switches from the key-value store and applies them as volumes.
    SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Each switch flips, is stored at once and sets the volumes; nothing is started or stopped.
    void switchMusic();
    void switchSound();
    // The main menu's one sound button: flips both switches and stores them in one atomic write.
    void switchVolume();
    [[nodiscard]] bool isMusicOpen() const { return musicOpen; }
    // Both switches off until the sound button is tapped, without storing them.
    void silenceThisRun();

    // A request for the track already requested last is ignored, so it plays on without a restart.
    void playBackGroundMusic(const char* file);
    // Stops the track; it stays remembered for resumeBackGroundMusic.
    void stopBackGroundMusic();
    // Starts the remembered track from its beginning, unless none was ever requested.
    void resumeBackGroundMusic();

    unsigned playHomeClickedEffect();
    unsigned playNextClickedEffect();
    unsigned playResetClickedEffect();
    unsigned playStartClickedEffect();
    unsigned playCatSmileEffect();
    unsigned playDogSmileEffect();
    unsigned playsucceedEffect();
    unsigned playFailedEffect();
    unsigned playRakeEffect();
    unsigned playShovleEffect();
    unsigned playTapSeedEffect();
    unsigned playPutSeedEffect();
    // Loops; kept as wateringEffectId.
    unsigned playWateringEffect();
    unsigned playTapIncentEffect();
    unsigned playTapSunEffect();
    unsigned playTapcloudEffect();
    unsigned playsunAnimation();
    unsigned playPutSnailEffect();
    unsigned playStarEffect();
    unsigned playTapClotheEffect();
    unsigned playPowderEffect();
    unsigned playPowerSwitchEffect();
    // Loops; kept as washingEffectId.
    unsigned playwashingEffect();
    unsigned playpluzzleRight();
    unsigned playpluzzleWrong();
    unsigned playBroomToolEffect();
    unsigned playVacuumToolEffect();
    unsigned playBroom2ToolEffect();
    unsigned playMopToolEffect();
    unsigned playRagToolEffect();
    unsigned playWaterCanEffect();
    unsigned playTapmuralsEffect();
    unsigned playSortBedEffect();
    unsigned playswitchLightEffect();
    unsigned playDragToysEffect();
    unsigned playPandaJumpEffect();
    unsigned playSkullEffect();
    unsigned playRunningcarEffect();
    unsigned playTapDoorEffect();
    unsigned playAddOilEffect();
    // Loops; kept as pipeEffectId.
    unsigned playAddPipeEffect();
    unsigned playWateringEffectonCar();
    unsigned playSpongeEffect();
    unsigned playBrushEffect();
    unsigned playTowelEffect();
    unsigned playWaxEffect();
    unsigned playonRoadEffect();

    void stopWateringEffect();
    void stopWashingEffect();
    // Starts the washing loop again when one was kept.
    void resumeWashingEffect();
    // Only the washing loop comes back.
    void resumeAllEffect();
    // Stops every effect and forgets the pipe loop; the washing and watering ids are kept.
    void stopAlleffect();
    // The same for a scene that is left, except that the last start, next or reset click or pet's laugh
    // plays out over the move it announced.
    void stopSceneEffects();
    [[nodiscard]] unsigned getPipeId() const { return pipeEffectId; }

private:
    unsigned playEffect(const char* file, bool loop);
    // An id of 0 never reaches the engine.
    static void stopEffect(uint32_t& id);
    void applyVolumes() const;

    uint32_t washingEffectId = 0;
    uint32_t pipeEffectId = 0;
    std::string currentMusic = "nomusic";
    bool musicOpen = true;
    bool soundOpen = true;
    uint32_t wateringEffectId = 0;
    // The last click or laugh that leads to another scene.
    uint32_t passingEffectId = 0;
};
