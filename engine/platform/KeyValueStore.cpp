#include "platform/KeyValueStore.h"

#include "base/Log.h"
#include "platform/BoundedRead.h"
#include "platform/DirectorySync.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* fileName = "settings.txt";
constexpr const char* header = "PetHouse settings 1";

std::string preferenceFolder() {
    char* path = SDL_GetPrefPath("PetHouse", "PetHouse");
    if (!path) {
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

// A NUL would cut the key short when the file is written, leaving a line the next read refuses.
bool isValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of(std::string_view("=\r\n\0", 4)) == std::string::npos;
}

// The values of a well-formed file, or nothing when the file is not one of ours.
std::optional<std::map<std::string, bool>> parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != header) {
        return std::nullopt;
    }
    std::map<std::string, bool> values;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (!isValidKey(key) || (value != "true" && value != "false")) {
            return std::nullopt;
        }
        values[key] = value == "true";
    }
    return values;
}

enum class Contents { Read, Missing, NotAFile, TooLarge, Unreadable };

// Reads the whole file when it is a regular file of at most the limit; a pipe or device never blocks or
// streams without end.
Contents readSmallFile(const std::string& path, std::string& text) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // A missing file, or a folder on the way that is a file, means no settings yet.
        return errno == ENOENT || errno == ENOTDIR ? Contents::Missing : Contents::Unreadable;
    }
    struct stat status {};
    Contents result = Contents::Read;
    if (::fstat(descriptor, &status) != 0) {
        result = Contents::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        result = Contents::NotAFile;
    } else {
        const std::optional<std::string> read = readAtMost(descriptor, KeyValueStore::kMaxFileBytes + 1);
        result = !read                                         ? Contents::Unreadable
                 : read->size() > KeyValueStore::kMaxFileBytes ? Contents::TooLarge
                                                               : Contents::Read;
        text = read.value_or("");
    }
    ::close(descriptor);
    return result;
}

// Writes all of the text, resuming after short writes; false when the file refuses any of it.
bool writeAll(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(descriptor, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<size_t>(put);
    }
    return true;
}

} // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

KeyValueStore::KeyValueStore(std::string directory) : directory_(std::move(directory)) {}

void KeyValueStore::setDirectory(const std::string& directory) {
    directory_ = directory;
    values_.clear();
    used_.clear();
    loaded_ = false;
    changed_ = false;
    writeFailureLogged_ = false;
}

std::string KeyValueStore::getFilePath() {
    if (directory_.empty()) {
        directory_ = preferenceFolder();
        if (directory_.empty()) {
            return {};
        }
    }
    return (std::filesystem::path(directory_) / fileName).string();
}

void KeyValueStore::loadIfNeeded() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const std::string path = getFilePath();
    if (path.empty()) {
        return;
    }
    std::string text;
    const Contents contents = readSmallFile(path, text);
    if (contents == Contents::Missing) {
        return;
    }
    const auto values = contents == Contents::Read ? parse(text) : std::nullopt;
    if (!values) {
        if (contents == Contents::TooLarge) {
            log("KeyValueStore: \"%s\" is larger than %zu bytes; using the defaults", path.c_str(),
                kMaxFileBytes);
        } else {
            log("KeyValueStore: \"%s\" is not a settings file; using the defaults", path.c_str());
        }
        // The next flush replaces it with a well-formed file, even when no value changes.
        changed_ = true;
        return;
    }
    values_ = *values;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    loadIfNeeded();
    used_.insert(key);
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    if (!isValidKey(key)) {
        log("KeyValueStore: refused key \"%s\"", key.c_str());
        return;
    }
    loadIfNeeded();
    used_.insert(key);
    const auto [place, inserted] = values_.try_emplace(key, value);
    if (inserted || place->second != value) {
        place->second = value;
        changed_ = true;
    }
}

bool KeyValueStore::flush() {
    loadIfNeeded();
    if (!changed_) {
        return true;
    }
    const std::string path = getFilePath();
    if (!path.empty() && writeFile(path)) {
        changed_ = false;
        return true;
    }
    if (!writeFailureLogged_) {
        writeFailureLogged_ = true;
        log("KeyValueStore: cannot write settings in \"%s\"; they last for this session only",
            directory_.c_str());
    }
    return false;
}

bool KeyValueStore::writeFile(const std::string& path) const {
    const std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::string text = std::string(header) + "\n";
    for (const auto& [key, value] : values_) {
        if (used_.contains(key)) {
            text += key + (value ? "=true\n" : "=false\n");
        }
    }
    // Whatever holds the temporary name (a leftover of a killed write, a link to anywhere) goes first, and
    // the new file is made afresh, so that nothing but our own file is ever written, renamed or removed.
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    bool written = writeAll(descriptor, text) && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(target.parent_path().string());
    return true;
}

} // namespace engine
