#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Resolves asset names: a relative name is tried at the asset root, then in each search folder in order;
// the first existing file wins and the answer is cached. Absolute names, names that climb out of the root
// and files that links lead outside the root are refused with a log line.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& directory);
    [[nodiscard]] const std::string& getAssetRoot() const { return root_; }
    // Appends a folder (relative to the asset root) to the search order.
    void addSearchPath(const std::string& folder);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void clearSearchPaths();

    // The full path of the file the name resolves to, or empty when there is none.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name);
    [[nodiscard]] bool isFileExist(const std::string& name);
    // The whole file, or nothing when it is missing or unreadable.
    [[nodiscard]] std::optional<std::string> getFileData(const std::string& name);
    void purgeCachedEntries() { cache_.clear(); }

private:
    FileUtils() = default;
    // The uncached answer for one name.
    [[nodiscard]] std::string resolve(const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> cache_;
};

} // namespace engine
