#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine {

// The SDL_mixer functions the audio engine calls, as one table. On the desktop the library is opened at run
// time, so that a launch maps none of the synthesisers and decoders it brings; the browser build links it.
struct MixerLibrary {
#define PETHOUSE_MIXER_FUNCTIONS(X)                                                                          \
    X(Mix_Init)                                                                                              \
    X(Mix_Quit)                                                                                              \
    X(Mix_OpenAudioDevice)                                                                                   \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_LoadWAV)                                                                                           \
    X(Mix_FreeChunk)                                                                                         \
    X(Mix_PlayChannel)                                                                                       \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_Volume)                                                                                            \
    X(Mix_LoadMUS)                                                                                           \
    X(Mix_FreeMusic)                                                                                         \
    X(Mix_PlayMusic)                                                                                         \
    X(Mix_PauseMusic)                                                                                        \
    X(Mix_ResumeMusic)                                                                                       \
    X(Mix_HaltMusic)                                                                                         \
    X(Mix_VolumeMusic)
#define PETHOUSE_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    PETHOUSE_MIXER_FUNCTIONS(PETHOUSE_MIXER_MEMBER)
#undef PETHOUSE_MIXER_MEMBER

    // Fills the table from the library file; false with the reason in error.
    [[nodiscard]] bool load(const char* file, std::string& error);
};

// Loads the mixer on a thread of its own, so that a frame never waits for it unless a sound needs it.
class MixerLoader {
public:
    static constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

    explicit MixerLoader(std::string file) : file_(std::move(file)) {}
    ~MixerLoader();
    MixerLoader(const MixerLoader&) = delete;
    MixerLoader& operator=(const MixerLoader&) = delete;

    // Starts loading in the background; later calls do nothing.
    void start();
    // True once a load started has ended, whether it worked or not.
    [[nodiscard]] bool finished() const { return finished_.load(std::memory_order_acquire); }
    // The table, loading it here or waiting for the thread if need be; null with the reason in error.
    [[nodiscard]] const MixerLibrary* library(std::string& error);

private:
    void load();

    std::string file_;
    MixerLibrary library_;
    bool loaded_ = false;
    std::string error_;
    bool started_ = false;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace engine
