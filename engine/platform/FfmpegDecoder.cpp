/*
 * Hands sound decoding to a function looked up by name in a separately loaded module. decode gets
 * the pointer from decodeFunction, which works it out once per process, then passes the path and
 * output format through together with a fixed buffer for the failure reason.
 */
#include "platform/FfmpegDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>

namespace engine {

namespace {

using DecodeFunction = Mix_Chunk* (*)(const char*, int, int, char*, size_t);
constexpr const char* kModuleName = "libpethouse_ffmpeg.so";

std::filesystem::path executableFolder() {
    std::array<char, PATH_MAX> path{};
    // readlink adds no terminating NUL, so the path is built from the returned length. On failure
    // the folder is empty, and the bare module name is left to the loader's own search.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0
               ? std::filesystem::path(std::string(path.data(), static_cast<size_t>(length))).parent_path()
               : std::filesystem::path();
}

// The module beside the game, else where the build made it; loaded once, on first use.
DecodeFunction decodeFunction(std::string& error) {
    static std::string failure;
    // The initialiser runs once, so a failed load is final too: later calls get the same null
    // without another attempt.
    static const DecodeFunction function = [] {
        for (const std::filesystem::path& path :
             {executableFolder() / kModuleName, std::filesystem::path(PETHOUSE_FFMPEG_MODULE)}) {
            if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                return reinterpret_cast<DecodeFunction>(::dlsym(module, "pethouse_ffmpeg_decode"));
            }
            failure = ::dlerror();
        }
        return DecodeFunction{};
    }();
    if (!function) {
        error = "the FFmpeg module cannot load: " + failure;
    }
    return function;
}

} // namespace

Mix_Chunk* FfmpegDecoder::decode(const std::string& path, int sampleRate, int channels, std::string& error) {
    const DecodeFunction decodeWithModule = decodeFunction(error);
    if (!decodeWithModule) {
        return nullptr;
    }
    // Zero-filled, so the reason reads as empty text when the module writes none.
    std::array<char, 256> reason{};
    Mix_Chunk* chunk = decodeWithModule(path.c_str(), sampleRate, channels, reason.data(), reason.size());
    if (!chunk) {
        error = reason.data();
    }
    return chunk;
}

} // namespace engine
