#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// Decodes with FFmpeg the sound files SDL_mixer cannot read (AAC in .m4a among them). FFmpeg lives in a
// module loaded at the first call, so that a launch maps none of its libraries.
class FfmpegDecoder {
public:
    // The whole first audio stream of the file as interleaved native 16-bit samples at this rate and channel
    // count, in a chunk the caller frees with Mix_FreeChunk; null with the reason in error when it fails.
    [[nodiscard]] static Mix_Chunk* decode(const std::string& path, int sampleRate, int channels,
                                           std::string& error);
};

} // namespace engine
