// The decoder of the sounds SDL_mixer cannot read (the AAC effect in .m4a): any bytes give a chunk of whole
// 16-bit stereo frames at the mixer's rate, or no chunk and a reason.
#include "ParseVerdict.h"
#include "ScratchFolder.h"
#include "platform/FfmpegDecoder.h"

#include <cstdint>
#include <string>

namespace {
// The format the game's mixer asks the decoder for.
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr const char* kFile = "sound.m4a";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::get().write(kFile, data, size);
    std::string error;
    Mix_Chunk* chunk = engine::FfmpegDecoder::decode((ScratchFolder::get().path() / kFile).string(),
                                                     kSampleRate, kChannels, error);
    if (!chunk) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (!chunk->abuf || chunk->alen == 0 || chunk->alen % (kChannels * sizeof(int16_t)) != 0) {
        __builtin_trap();
    }
    noteInputParsed();
    Mix_FreeChunk(chunk);
    return 0;
}
