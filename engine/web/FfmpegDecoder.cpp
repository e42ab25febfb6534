#include "platform/FfmpegDecoder.h"

namespace engine {

// The page has the browser decode these sounds as the page loads (web/sound-decoder.js), so a file that
// SDL_mixer still cannot read is one the browser could not decode either.
Mix_Chunk* FfmpegDecoder::decode(const std::string&, int, int, std::string& error) {
    error = "the browser could not decode it as the page loaded";
    return nullptr;
}

} // namespace engine
