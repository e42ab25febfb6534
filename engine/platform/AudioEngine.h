#pragma once

#include <string>

namespace engine {

// The sound service: one looping music track and any number of effects, each play identified by an id.
// Asset names are resolved through the file service. Main thread only.
class AudioEngine {
public:
    // Returned for a play that could not start (missing or undecodable file); stopping it does nothing.
    static constexpr unsigned kNoEffect = 0;

    // The engine of the process: the one set last, otherwise the SDL_mixer engine built on first use.
    static AudioEngine* getInstance();
    // Makes this engine the process-wide one (it must outlive its use); null goes back to the default.
    static void setInstance(AudioEngine* engine);

    virtual ~AudioEngine() = default;

    // Starts the track from its beginning, looping, in place of whatever music played before.
    virtual void playBackgroundMusic(const std::string& name) = 0;
    // Stops the track but keeps it loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True from a play until a stop or a pause, whether or not a device makes it audible.
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;

    // Ids are unique for the life of the process and grow with each play; kNoEffect when the play failed.
    virtual unsigned playEffect(const std::string& name, bool loop) = 0;
    // An id that has finished, was stopped or never played is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // Every effect but the one stops (with kNoEffect: every effect), so a sound may play out over a move.
    virtual void stopAllEffectsBut(unsigned kept) = 0;

    // Volumes from 0 (silent) to 1 (full); values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float getEffectsVolume() const = 0;

    // Called once per frame: lets the engine follow the audio device coming and going.
    virtual void update() {}
};

} // namespace engine
