#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace engine {

// Persistent booleans in one small text file: a header line, then one "key=true|false" per line.
// Values are kept in memory; flush writes them atomically (a new temporary file, fsync, rename), so a write
// that fails or is killed leaves the old file whole. Only the keys read or set in this session are written:
// keys nobody asks for any more leave the file with the next write.
// A broken, foreign or oversized file gives the defaults with one log line and is replaced by the next
// flush; when the directory cannot be written the values still hold for the session, with one log line.
class KeyValueStore {
public:
    // A settings file is a few lines; anything longer is not one of ours and is not read.
    static constexpr size_t kMaxFileBytes = 4096;

    // The store of the process; its directory is the platform's preference folder unless set.
    static KeyValueStore* getInstance();

    // An empty directory means the platform's preference folder, looked up on first use.
    explicit KeyValueStore(std::string directory = {});
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Uses the file in this directory from now on; values set but not flushed are dropped.
    void setDirectory(const std::string& directory);
    [[nodiscard]] std::string getFilePath();

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue);
    // A key must be non-empty and hold no '=', line break or NUL; other keys are refused with a log line.
    void setBoolForKey(const std::string& key, bool value);
    // Writes the values when something changed since the last write; false when the file could not be
    // written.
    bool flush();

private:
    void loadIfNeeded();
    [[nodiscard]] bool writeFile(const std::string& path) const;

    std::string directory_;
    std::map<std::string, bool> values_;
    // The keys asked for or set since the file was read: the ones a write keeps.
    std::set<std::string> used_;
    bool loaded_ = false;
    bool changed_ = false;
    bool writeFailureLogged_ = false;
};

} // namespace engine
