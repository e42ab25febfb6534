#include "platform/KeyValueStore.h"

#include "base/Log.h"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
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
std::optional<std::map<std::string, bool>> parse(std::istream& in) {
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
    if (in.bad()) {
        return std::nullopt;
    }
    return values;
}

// Makes the rename itself survive a power loss.
void syncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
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
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const auto values = in ? parse(in) : std::nullopt;
    if (!values) {
        log("KeyValueStore: \"%s\" is not a settings file; using the defaults", path.c_str());
        // The next flush replaces it with a well-formed file, even when no value changes.
        changed_ = true;
        return;
    }
    values_ = *values;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    loadIfNeeded();
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    if (!isValidKey(key)) {
        log("KeyValueStore: refused key \"%s\"", key.c_str());
        return;
    }
    loadIfNeeded();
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
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool written = std::fprintf(file, "%s\n", header) > 0;
    for (const auto& [key, value] : values_) {
        written = written && std::fprintf(file, "%s=%s\n", key.c_str(), value ? "true" : "false") > 0;
    }
    written = written && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

} // namespace engine
