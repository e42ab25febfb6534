#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// Small sound files made on the spot for the audio tests, in a folder removed afterwards.
class SoundFolder {
public:
    SoundFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pethouse-audio-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~SoundFolder() { std::filesystem::remove_all(path_); }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // A mono 16-bit PCM WAV of a 440 Hz tone (its header may claim any rate).
    void writeToneWav(const std::string& name, double seconds, uint32_t rate = 22050) const {
        const auto count = static_cast<uint32_t>(seconds * rate);
        std::vector<int16_t> samples(count);
        for (uint32_t i = 0; i < count; ++i) {
            samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        }
        std::ofstream out(path_ / name, std::ios::binary);
        const auto u32 = [&](uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
        const auto u16 = [&](uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
        out.write("RIFF", 4);
        u32(36 + count * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(count * 2);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(count * 2));
    }

    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    // A tone encoded with the ffmpeg program (codec "aac" for .m4a, "libmp3lame" for .mp3); false when there
    // is no ffmpeg to make it.
    [[nodiscard]] bool writeEncodedTone(const std::string& name, const std::string& codec, double seconds,
                                        int sampleRate) const {
        const std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:"
            "sample_rate=" +
            std::to_string(sampleRate) + ":duration=" + std::to_string(seconds) + " -c:a " + codec + " '" +
            (path_ / name).string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0 && std::filesystem::exists(path_ / name);
    }

private:
    std::filesystem::path path_;
};
