#pragma once

#include <optional>
#include <string>
#include <vector>

// Manifest checkers for the generated sounds, fonts and particle files. Each takes an asset name the engine's
// file service resolves and answers why the asset is unusable, or "" when it is fine.

// MP3 through SDL_mixer, both as an effect chunk and as music; the decoded sound must be audible.
std::string decodesAsAudibleMp3(const std::string& assetName);
// .m4a through FFmpeg: an AAC audio stream with a length, decoding to audible sound.
std::string decodesAsAudibleAac(const std::string& assetName);
// BMFont text: every printable ASCII character, each inside the page picture, which loads at the stated size.
std::string parsesAsBitmapFont(const std::string& assetName);
// Emitter property list: a dictionary with maxParticles and a textureFileName that loads as a picture.
std::string parsesAsParticleFile(const std::string& assetName);

// A sound file's first channel as FFmpeg decodes it.
struct DecodedSound {
    std::string codec;
    int rate;
    std::vector<float> samples;
};
// Nothing, with the reason in error, when FFmpeg cannot decode it.
std::optional<DecodedSound> decodeWithFfmpeg(const std::string& assetName, std::string& error);
