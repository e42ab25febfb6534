/*
 * Turns asset names into real paths below one root folder and reads the files. Lookups go through
 * fullPathForFilename, which answers from the cache or asks resolve; isFileExist and getFileData
 * build on its answer. Misses and refusals are cached as empty strings too, so a file created
 * later is not seen until the cache is purged. Changing the root or the search folders purges it.
 */
#include "platform/FileUtils.h"

#include "base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// True when the relative name, read component by component, ever leaves the folder it starts in.
bool climbsOut(const std::filesystem::path& name) {
    // The depth below the starting folder: "a/../b" goes 1, 0, 1 and passes, while "a/../../b"
    // goes 1, 0, -1 and is refused.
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
    // With an error code the call answers false for a missing file or a closed folder instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// True when the file, all links followed, lies inside the root folder (itself followed to its real place).
bool liesWithin(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::path realFile = std::filesystem::canonical(file, error);
    if (error) {
        return false;
    }
    // An empty root means the working directory, which canonical has to be given as ".", since it
    // fails on an empty path.
    const std::filesystem::path realRoot = std::filesystem::canonical(root.empty() ? "." : root, error);
    if (error) {
        return false;
    }
    // Compared by whole components, so the root /data/game does not accept /data/game2/a.png, as a
    // comparison of text prefixes would.
    return std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end()).first ==
           realRoot.end();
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
    // resolve is const and leaves the cache alone, so this reference stays valid while the answer
    // is worked out.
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
    std::vector<std::filesystem::path> candidates{root / relative};
    for (const std::string& folder : searchPaths_) {
        // An absolute folder would replace the root in this join, and one with ".." could climb;
        // liesWithin below checks where the candidate really ends up.
        candidates.push_back(root / folder / relative);
    }
    for (const auto& candidate : candidates) {
        if (!isRegularFile(candidate)) {
            continue;
        }
        // A link inside the tree must not hand out a file from elsewhere.
        if (!liesWithin(candidate, root)) {
            log("FileUtils: refused asset \"%s\": \"%s\" leads outside the asset root", name.c_str(),
                candidate.c_str());
            // A refused candidate does not end the search; a later folder may still supply the
            // name.
            continue;
        }
        return candidate.string();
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
    // An empty file gives an empty string, which callers can tell from the nullopt of a missing
    // one.
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return contents;
}

} // namespace engine
