/*
 * Checks the decoder that uses FFmpeg to turn a sound file into a Mix_Chunk of 16-bit samples with
 * a requested rate and channel count. The tests write files into a SoundFolder, decode them, and
 * look at the chunk's size and loudness or at the error text. A failed decode gives a null chunk
 * together with a reason. Tests that need an AAC file are skipped when the ffmpeg program cannot
 * make one.
 */
#include "SoundFiles.h"

#include "platform/FfmpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// SDL_mixer chunks have to be released with Mix_FreeChunk and not with delete. unique_ptr does not
// call this for null, so the result of a failed decode can be held as well.
struct ChunkFreer {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFreer>;

int16_t loudestSample(const Mix_Chunk& chunk) {
    int16_t loudest = 0;
    // alen counts bytes, so the loop goes two at a time and ignores an odd byte at the end.
    for (Uint32 offset = 0; offset + 2 <= chunk.alen; offset += 2) {
        int16_t sample = 0;
        // Copied because abuf points to bytes, which need not be aligned for a 16-bit read.
        std::memcpy(&sample, chunk.abuf + offset, 2);
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    }
    return loudest;
}

TEST(FfmpegDecoder, AacIsResampledToTheRequestedRateAndChannels) {
    SoundFolder folder;
    constexpr double seconds = 0.5;
    // One rate above 44100 and one below, so that resampling is tried in both directions.
    for (const int sourceRate : {48000, 22050}) {
        SCOPED_TRACE(sourceRate);
        const std::string name = "tone" + std::to_string(sourceRate) + ".m4a";
        if (!folder.writeEncodedTone(name, "aac", seconds, sourceRate)) {
            GTEST_SKIP() << "no ffmpeg program to make an AAC file";
        }
        std::string error;
        const Chunk chunk(engine::FfmpegDecoder::decode((folder.path() / name).string(), 44100, 2, error));
        ASSERT_TRUE(chunk) << error;
        // Two channels of two bytes; AAC adds a little padding at either end.
        const double expectedBytes = seconds * 44100 * 2 * 2;
        // 0.5 s x 44100 x 4 bytes is 88200, with a tenth allowed either way for the padding.
        EXPECT_NEAR(chunk->alen, expectedBytes, expectedBytes * 0.1);
        // A frame is 4 bytes, left and right; anything else would mean the chunk ends inside a
        // frame.
        EXPECT_EQ(chunk->alen % 4, 0u);
        // Tells a real tone from a chunk of the right size that holds silence.
        EXPECT_GT(loudestSample(*chunk), 1000);
    }
}

TEST(FfmpegDecoder, UnreadableFilesGiveNoChunkAndAReason) {
    SoundFolder folder;
    folder.writeBytes("noise.m4a", std::string(4096, '\x5a'));
    folder.writeBytes("empty.m4a", "");
    // Three ways to fail: contents that are no sound, a file with nothing in it, and no file at
    // all.
    for (const char* name : {"noise.m4a", "empty.m4a", "missing.m4a"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(engine::FfmpegDecoder::decode((folder.path() / name).string(), 44100, 2, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// What a header claims is checked before anything is made for it: a rate of a gigahertz once took 1.6 GB and
// ten seconds for a file of 400 bytes. And nothing longer than ten minutes is decoded into memory.
TEST(FfmpegDecoder, ClaimsNoSoundCouldMakeAreRefusedBeforeTheyCostMemory) {
    SoundFolder folder;
    // 1e-7 s at this rate is just 104 samples, so the file stays tiny while its header claims the
    // gigahertz.
    folder.writeToneWav("gigahertz.wav", 1e-7, 1040220224);
    // The low rate keeps long files small: 601 s at 1000 Hz are about 1.2 MB. The length is one
    // second over the limit.
    folder.writeToneWav("eleven_minutes.wav", 601, 1000);
    folder.writeToneWav("nine_minutes.wav", 540, 1000);
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"gigahertz.wav", "no sound has 1040220224 Hz and 1 channels"},
        {"eleven_minutes.wav", "longer than 600 seconds"},
        {"nine_minutes.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const Chunk chunk(engine::FfmpegDecoder::decode((folder.path() / c.name).string(), 44100, 2, error));
        EXPECT_EQ(error, c.error);
        // An empty error text in the table stands for a sound that must decode.
        EXPECT_EQ(chunk != nullptr, std::string(c.error).empty());
    }
}

} // namespace

// Looks through Linux's list of files mapped into this process. It also gives false where that
// list cannot be opened.
bool ffmpegMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libavcodec") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A fresh process (the test runs again on its own) maps FFmpeg only once a sound needs it.
TEST(FfmpegDecoderDeathTest, FfmpegIsMappedOnlyWhenTheFirstSoundNeedsIt) {
    // This style starts the test program anew for the child. A child that was merely forked would
    // inherit an FFmpeg already mapped by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SoundFolder folder;
    if (!folder.writeEncodedTone("tone.m4a", "aac", 0.2, 44100)) {
        GTEST_SKIP() << "no ffmpeg program to make an AAC file";
    }
    const std::string path = (folder.path() / "tone.m4a").string();
    // The child reports through its exit code, which is 0 only if FFmpeg was unmapped before, the
    // sound decoded, and FFmpeg was mapped after. The printed line shows which of the three
    // failed.
    EXPECT_EXIT(
        {
            const bool before = ffmpegMapped();
            std::string error;
            const Chunk chunk(engine::FfmpegDecoder::decode(path, 44100, 2, error));
            std::fprintf(stderr, "mapped before %d, decoded %d (%s), mapped after %d\n", before,
                         chunk != nullptr, error.c_str(), ffmpegMapped());
            std::exit(!before && chunk && ffmpegMapped() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "mapped before 0, decoded 1");
}
