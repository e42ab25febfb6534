#include "platform/FileUtils.h"

#include "base/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// True when the relative name, read component by component, ever leaves the folder it starts in.
bool climbsOut(const std::filesystem::path& name) {
    int depth = 0;
    for (const auto& component : name) {
        if (component == "..") {
            --depth;
        } else if (component != "." && !component.empty()) {
            ++depth;
        }
        if (depth < 0) {
            return true;
        }
    }
    return false;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    root_ = directory;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
    purgeCachedEntries();
}

void FileUtils::clearSearchPaths() {
    searchPaths_.clear();
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (const auto cached = cache_.find(name); cached != cache_.end()) {
        return cached->second;
    }
    std::string& answer = cache_[name];
    answer = resolve(name);
    return answer;
}

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute()) {
        log("FileUtils: refused absolute asset name \"%s\"", name.c_str());
        return {};
    }
    if (climbsOut(relative)) {
        log("FileUtils: refused asset name leaving the asset root \"%s\"", name.c_str());
        return {};
    }
    const std::filesystem::path root(root_);
    if (const auto atRoot = root / relative; isRegularFile(atRoot)) {
        return atRoot.string();
    }
    for (const std::string& folder : searchPaths_) {
        if (const auto inFolder = root / folder / relative; isRegularFile(inFolder)) {
            return inFolder.string();
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getFileData(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return contents;
}

} // namespace engine
