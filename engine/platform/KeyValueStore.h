#pragma once

#include <map>
#include <string>

namespace engine {

// Persistent booleans in one small text file: a header line, then one "key=true|false" per line.
// Values are kept in memory; flush writes them atomically (temporary file, fsync, rename).
// A broken or foreign file gives the defaults with one log line and is replaced by the next flush;
// when the directory cannot be written the values still hold for the session, with one log line.
class KeyValueStore {
public:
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
    bool loaded_ = false;
    bool changed_ = false;
    bool writeFailureLogged_ = false;
};

} // namespace engine
