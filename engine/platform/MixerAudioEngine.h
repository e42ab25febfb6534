#pragma once

#include "platform/AudioEngine.h"
#include "platform/MixerLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The sound service on SDL_mixer, with FFmpeg for the formats SDL_mixer lacks. Decoded effects are cached by
// asset name for the engine's life. SDL_mixer is loaded after the first frame (update starts it on a thread)
// or by the first sound that needs it, which waits for it; volumes set before are kept and applied then.
// Without SDL_mixer or an audio device every call still answers (ids, music state) and the sound log still
// records it; a lost device is closed and the default device opened again once one is there, with the music
// restarted.
class MixerAudioEngine : public AudioEngine {
public:
    explicit MixerAudioEngine(std::string mixerLibrary = MixerLoader::kLibraryFile);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& name) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    unsigned playEffect(const std::string& name, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void stopAllEffectsBut(unsigned kept) override;

    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }

    void update() override;
    // Loads SDL_mixer, waiting for it if it is on its way, and opens the audio device, once; false when
    // the game runs silently.
    bool start();
    [[nodiscard]] bool hasDevice() const { return deviceOpen_; }

private:
    static int watchDevices(void* engine, SDL_Event* event);
    bool openDevice();
    void closeDevice();
    // The track, or null after one log line when it cannot be decoded.
    [[nodiscard]] Mix_Music* loadMusic(const std::string& path) const;
    // The decoded effect, cached; null (after one log line) when the file cannot be decoded.
    Mix_Chunk* chunkFor(const std::string& name, const std::string& path);
    void startEffect(unsigned id, Mix_Chunk* chunk, bool loop);
    void haltEffectsBut(unsigned kept);
    void applyVolumes();

    MixerLoader loader_;
    const MixerLibrary* mix_ = nullptr;
    bool startTried_ = false;
    bool audioStarted_ = false;
    bool deviceOpen_ = false;
    // Set from SDL's threads by the event watch, read by update.
    SDL_atomic_t deviceRemoved_{};
    SDL_atomic_t deviceAdded_{};
    int updatesUntilRetry_ = 0;

    unsigned nextEffectId_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<unsigned, int> channelOfEffect_;
    // The effect id each mixing channel was last given, so a finished id never stops a newer effect.
    std::vector<unsigned> effectOnChannel_;

    std::string musicPath_;
    Mix_Music* music_ = nullptr;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
