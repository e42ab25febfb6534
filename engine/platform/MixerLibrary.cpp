/*
 * Fills a table of SDL_mixer function pointers and hands it out once it is ready.
 * MixerLoader::start() runs the load on its own thread, or at once in the browser build, and
 * library() joins that thread or loads on the spot if start() was not called. The outcome passes
 * through loaded_ and error_, which the caller's side reads only after the load has ended.
 */
#include "platform/MixerLibrary.h"

#include <SDL_loadso.h>

namespace engine {

#ifdef __EMSCRIPTEN__
bool MixerLibrary::load(const char*, std::string&) {
#define PETHOUSE_MIXER_LINKED(name) name = &::name;
    PETHOUSE_MIXER_FUNCTIONS(PETHOUSE_MIXER_LINKED)
#undef PETHOUSE_MIXER_LINKED
    return true;
}
#else
bool MixerLibrary::load(const char* file, std::string& error) {
    // Never unloaded: the mixer's threads and the chunks it made live until the process ends.
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        error = SDL_GetError();
        return false;
    }
#define PETHOUSE_MIXER_FOUND(name)                                                                           \
    name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(handle, #name));                                \
    if (!name) {                                                                                             \
        error = SDL_GetError();                                                                              \
        return false;                                                                                        \
    }
    // The first function not found ends the load with false. The pointers before it stay set, so a
    // table is complete only when load returned true.
    PETHOUSE_MIXER_FUNCTIONS(PETHOUSE_MIXER_FOUND)
#undef PETHOUSE_MIXER_FOUND
    return true;
}
#endif

MixerLoader::~MixerLoader() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void MixerLoader::load() {
    loaded_ = library_.load(file_.c_str(), error_);
    // Stored last, with release order: whoever sees finished() true through its acquire load also
    // sees the table, loaded_ and error_.
    finished_.store(true, std::memory_order_release);
}

void MixerLoader::start() {
    if (started_) {
        return;
    }
    started_ = true;
#ifdef __EMSCRIPTEN__
    load();
#else
    thread_ = std::thread([this] { load(); });
#endif
}

const MixerLibrary* MixerLoader::library(std::string& error) {
    if (!started_) {
        started_ = true;
        load();
    }
    // The join also orders the thread's writes before the reads below. A second call finds nothing
    // to join and gives the same answer again.
    if (thread_.joinable()) {
        thread_.join();
    }
    if (!loaded_) {
        error = error_;
        return nullptr;
    }
    return &library_;
}

} // namespace engine
