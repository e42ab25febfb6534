#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A temporary asset root for one fuzzing process, removed when the process ends: the inputs that the game
// reads as files are written here. It holds one small picture, "page.png", for the inputs that name one.
class ScratchFolder {
public:
    // The folder of the process, made the asset root on first use.
    static ScratchFolder& get();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Replaces the file (name relative to the folder) with the bytes.
    void write(const std::string& name, const uint8_t* data, size_t size) const;

private:
    ScratchFolder();

    std::filesystem::path path_;
};
