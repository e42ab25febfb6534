/*
 * Plays one looping music track and overlapping effects through SDL_mixer's functions, keeping the
 * wanted state apart from the device so that it outlives a lost one. start gets the library and
 * the audio subsystem ready in a single attempt; update then reopens the device after a loss or a
 * failed opening. Two tables kept in step, effect id to channel and channel to effect id, direct
 * the stop requests, and closing the device empties both. Calls go through mix_, which is set
 * whenever deviceOpen_ is true, so that flag guards the requests that may come while there is no
 * audio.
 */
#include "platform/MixerAudioEngine.h"

#include "base/Log.h"
#include "harness/SoundLog.h"
#include "platform/FfmpegDecoder.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// One fixed output format: chunks decoded for it stay valid when the device is opened again.
constexpr int kSampleRate = 44100;
constexpr Uint16 kSampleFormat = AUDIO_S16SYS;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMixingChannels = 32;
// About two seconds of frames between attempts to find a device when none announced itself.
constexpr int kUpdatesBetweenRetries = 120;

// Rounds to the nearest step of the mixer's 0 to 128 scale: 0.3 gives 38.4 and so 38. Callers pass
// volumes already clamped to 0 to 1.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

std::string formatVolume(const char* which, float volume) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %g", which, static_cast<double>(volume));
    return text;
}

// The full path of an existing asset; empty, after one log line, when there is none.
std::string findSound(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        log("AudioEngine: cannot find the sound \"%s\"", name.c_str());
    }
    return path;
}

} // namespace

MixerAudioEngine::MixerAudioEngine(std::string mixerLibrary) : loader_(std::move(mixerLibrary)) {
#ifdef __EMSCRIPTEN__
    // The browser build links the mixer: there is nothing to load, and the page holds the audio until a
    // touch.
    start();
#endif
}

// Returns true once the audio subsystem is up, even when no device opened, because update keeps
// trying for one. A failed library load or subsystem start is final: startTried_ is set before the
// attempt, so later calls just return the stored result.
bool MixerAudioEngine::start() {
    if (startTried_) {
        return audioStarted_;
    }
    startTried_ = true;
    std::string error;
    mix_ = loader_.library(error);
    if (!mix_) {
        log("AudioEngine: cannot load SDL_mixer (%s); running silently", error.c_str());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio (%s); running silently", SDL_GetError());
        return false;
    }
    audioStarted_ = true;
    mix_->Mix_Init(MIX_INIT_MP3);
    // Watching starts before the device is opened, so that a change during the opening is noted
    // too.
    SDL_AddEventWatch(&MixerAudioEngine::watchDevices, this);
    if (!openDevice()) {
        log("AudioEngine: no audio device (%s); running silently", Mix_GetError());
    }
    return true;
}

MixerAudioEngine::~MixerAudioEngine() {
    if (!audioStarted_) {
        return;
    }
    // The watch holds a pointer to this object, so it goes first. Closing the device halts the
    // channels before the chunks they play are freed, and mix_ still works here because loader_ is
    // destroyed after this body.
    SDL_DelEventWatch(&MixerAudioEngine::watchDevices, this);
    closeDevice();
    for (auto& [name, chunk] : chunks_) {
        mix_->Mix_FreeChunk(chunk);
    }
    mix_->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// May run on one of SDL's threads, so it only raises atomic flags and leaves the mixer work to
// update. Capture devices (microphones) are ignored. SDL ignores the result of an event watch.
int MixerAudioEngine::watchDevices(void* engine, SDL_Event* event) {
    auto* self = static_cast<MixerAudioEngine*>(engine);
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) {
        SDL_AtomicSet(&self->deviceRemoved_, 1);
    } else if (event->type == SDL_AUDIODEVICEADDED && !event->adevice.iscapture) {
        SDL_AtomicSet(&self->deviceAdded_, 1);
    }
    return 0;
}

bool MixerAudioEngine::openDevice() {
    // The null name asks for the default device, and the final 0 allows no change of format: SDL
    // converts for the hardware, so cached chunks keep fitting.
    if (mix_->Mix_OpenAudioDevice(kSampleRate, kSampleFormat, kOutputChannels, kBufferSamples, nullptr, 0) !=
        0) {
        return false;
    }
    deviceOpen_ = true;
    mix_->Mix_AllocateChannels(kMixingChannels);
    effectOnChannel_.assign(kMixingChannels, 0);
    // Comes after the channels are allocated, since a volume set for channel -1 reaches only those
    // that exist.
    applyVolumes();
    // Music that was asked for while there was no device, or was playing when one was lost, starts
    // here from its beginning. A paused track is started and paused at once, so that a later
    // resume has something to continue.
    if (musicPlaying_) {
        music_ = loadMusic(musicPath_);
        if (music_) {
            mix_->Mix_PlayMusic(music_, -1);
        }
        if (music_ && musicPaused_) {
            mix_->Mix_PauseMusic();
        }
    }
    return true;
}

void MixerAudioEngine::closeDevice() {
    if (!deviceOpen_) {
        return;
    }
    mix_->Mix_HaltChannel(-1);
    mix_->Mix_HaltMusic();
    // A track is tied to the device it was opened for; it is loaded again for the next one.
    if (music_) {
        mix_->Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    mix_->Mix_CloseAudio();
    deviceOpen_ = false;
    // With both tables empty, stopEffect finds no id and haltEffectsBut has no channel to visit,
    // so neither calls the mixer without a device. Effects are not restarted on the next device.
    channelOfEffect_.clear();
    effectOnChannel_.clear();
}

void MixerAudioEngine::update() {
    // The first call comes after the first frame: the mixer loads while the game runs, and audio starts at
    // the first frame after it is there.
    if (!startTried_) {
        loader_.start();
        if (!loader_.finished()) {
            return;
        }
        start();
    }
    if (!audioStarted_) {
        return;
    }
    // The swap reads and clears the flag in one step, and stands first so that a removal reported
    // while no device is open is used up too. The zeroed counter lets this same call try to open
    // the default device.
    if (SDL_AtomicSet(&deviceRemoved_, 0) != 0 && deviceOpen_) {
        log("AudioEngine: the audio device went away");
        closeDevice();
        updatesUntilRetry_ = 0;
    }
    if (deviceOpen_) {
        return;
    }
    const bool deviceAdded = SDL_AtomicSet(&deviceAdded_, 0) != 0;
    // An announced device is tried at once. Otherwise, after a failed attempt the next 120 updates
    // only count down and the one after them tries again.
    if (!deviceAdded && updatesUntilRetry_ > 0) {
        --updatesUntilRetry_;
        return;
    }
    updatesUntilRetry_ = kUpdatesBetweenRetries;
    if (openDevice()) {
        log("AudioEngine: audio device open");
    }
}

void MixerAudioEngine::applyVolumes() {
    mix_->Mix_VolumeMusic(toMixerVolume(musicVolume_));
    mix_->Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

Mix_Music* MixerAudioEngine::loadMusic(const std::string& path) const {
    Mix_Music* music = mix_->Mix_LoadMUS(path.c_str());
    if (!music) {
        log("AudioEngine: cannot decode the music \"%s\" (%s)", path.c_str(), Mix_GetError());
    }
    return music;
}

void MixerAudioEngine::playBackgroundMusic(const std::string& name) {
    SoundLog::getInstance().record("music", name);
    start();
    const std::string path = findSound(name);
    if (path.empty()) {
        return;
    }
    // The same track is not decoded again, only restarted. A new one is loaded before the old one
    // is freed, so a file that cannot be decoded leaves the current music and its state as they
    // were.
    if (deviceOpen_ && (!music_ || path != musicPath_)) {
        Mix_Music* loaded = loadMusic(path);
        if (!loaded) {
            return;
        }
        if (music_) {
            mix_->Mix_FreeMusic(music_);
        }
        music_ = loaded;
    }
    // Without a device only the path and the flags are kept, and openDevice loads the track from
    // them.
    musicPath_ = path;
    if (deviceOpen_) {
        mix_->Mix_PlayMusic(music_, -1);
    }
    musicPlaying_ = true;
    musicPaused_ = false;
}

// The halted track stays loaded in music_, so playing the same one again needs no decoding.
void MixerAudioEngine::stopBackgroundMusic() {
    SoundLog::getInstance().record("stopmusic", "");
    if (deviceOpen_) {
        mix_->Mix_HaltMusic();
    }
    musicPlaying_ = false;
    musicPaused_ = false;
}

void MixerAudioEngine::pauseBackgroundMusic() {
    SoundLog::getInstance().record("pausemusic", "");
    if (deviceOpen_ && musicPlaying_) {
        mix_->Mix_PauseMusic();
    }
    // Pausing while nothing plays leaves this false, so a later resume does nothing.
    musicPaused_ = musicPlaying_;
}

void MixerAudioEngine::resumeBackgroundMusic() {
    SoundLog::getInstance().record("resumemusic", "");
    if (deviceOpen_ && musicPaused_) {
        mix_->Mix_ResumeMusic();
    }
    musicPaused_ = false;
}

// Needs an open device, as Mix_LoadWAV converts to the device's format. Failures are not cached:
// the next play of that name tries, and logs, again.
Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& name, const std::string& path) {
    if (const auto cached = chunks_.find(name); cached != chunks_.end()) {
        return cached->second;
    }
    Mix_Chunk* chunk = mix_->Mix_LoadWAV(path.c_str());
    if (!chunk) {
        std::string error;
        chunk = FfmpegDecoder::decode(path, kSampleRate, kOutputChannels, error);
        if (!chunk) {
            log("AudioEngine: cannot decode the sound \"%s\" (%s)", name.c_str(), error.c_str());
            return nullptr;
        }
    }
    chunks_[name] = chunk;
    return chunk;
}

unsigned MixerAudioEngine::playEffect(const std::string& name, bool loop) {
    start();
    unsigned id = kNoEffect;
    if (const std::string path = findSound(name); !path.empty()) {
        Mix_Chunk* chunk = deviceOpen_ ? chunkFor(name, path) : nullptr;
        // Without a device a file that exists counts as played, so the game goes the same way with or
        // without.
        if (chunk || !deviceOpen_) {
            // A file that cannot be decoded gets no id and uses up no number.
            id = nextEffectId_++;
        }
        if (chunk) {
            startEffect(id, chunk, loop);
        }
    }
    SoundLog::getInstance().record(loop ? "loop" : "play", name + " " + std::to_string(id));
    return id;
}

void MixerAudioEngine::startEffect(unsigned id, Mix_Chunk* chunk, bool loop) {
    const int channel = mix_->Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Happens when all channels are busy. The caller still holds its id, but neither table knows
    // it, so stopping it later does nothing.
    if (channel < 0 || channel >= static_cast<int>(effectOnChannel_.size())) {
        log("AudioEngine: effect %u dropped (%s)", id, Mix_GetError());
        return;
    }
    // The channel may still list an effect that has ended. If effect 5 ended on channel 0 and
    // effect 9 now starts there, forgetting 5 keeps stopEffect(5) from halting 9.
    channelOfEffect_.erase(effectOnChannel_[channel]);
    effectOnChannel_[channel] = id;
    channelOfEffect_[id] = channel;
}

void MixerAudioEngine::stopEffect(unsigned id) {
    SoundLog::getInstance().record("stop", std::to_string(id));
    const auto found = channelOfEffect_.find(id);
    if (found == channelOfEffect_.end()) {
        return;
    }
    mix_->Mix_HaltChannel(found->second);
    effectOnChannel_[found->second] = kNoEffect;
    channelOfEffect_.erase(found);
}

void MixerAudioEngine::stopAllEffects() {
    SoundLog::getInstance().record("stopall", "");
    haltEffectsBut(kNoEffect);
}

void MixerAudioEngine::stopAllEffectsBut(unsigned kept) {
    // Handled apart so that the log shows a plain stop of all effects.
    if (kept == kNoEffect) {
        stopAllEffects();
        return;
    }
    SoundLog::getInstance().record("stopall", "but " + std::to_string(kept));
    haltEffectsBut(kept);
}

void MixerAudioEngine::haltEffectsBut(unsigned kept) {
    for (size_t channel = 0; channel < effectOnChannel_.size(); ++channel) {
        // Unused channels hold kNoEffect too; the second test keeps them from counting as the kept
        // effect when everything is to stop.
        if (effectOnChannel_[channel] == kept && kept != kNoEffect) {
            continue;
        }
        if (deviceOpen_) {
            mix_->Mix_HaltChannel(static_cast<int>(channel));
        }
        channelOfEffect_.erase(effectOnChannel_[channel]);
        effectOnChannel_[channel] = kNoEffect;
    }
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    SoundLog::getInstance().record("volume", formatVolume("music", musicVolume_));
    // Without a device the value is only stored, and applyVolumes passes it on at the next
    // opening.
    if (deviceOpen_) {
        mix_->Mix_VolumeMusic(toMixerVolume(musicVolume_));
    }
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    SoundLog::getInstance().record("volume", formatVolume("effects", effectsVolume_));
    if (deviceOpen_) {
        mix_->Mix_Volume(-1, toMixerVolume(effectsVolume_));
    }
}

} // namespace engine
