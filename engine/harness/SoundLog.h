#pragma once

#include <string>
#include <vector>

namespace engine {

// Records every call the game makes on the audio engine, stamped with the frame time.
class SoundLog {
public:
    static SoundLog& getInstance();

    // Lines are kept in memory while enabled, and also written to the file when one is set.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    bool setFile(const std::string& path);
    // operation: play|loop|stop|stopall|music|stopmusic|resumemusic|volume; details: asset names and ids
    // ("stopall but ID" spares one effect).
    void record(const std::string& operation, const std::string& details);
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    SoundLog() = default;

    bool enabled_ = false;
    std::string path_;
    std::vector<std::string> lines_;
};

} // namespace engine
