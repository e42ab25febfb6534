#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The runtime tree ships as it is: the build's scratch (intermediate sounds, its own bookkeeping) must stay
// out of it.
TEST(AssetTree, HoldsOnlyFilesOfTheKindsTheGameReads) {
    const std::set<std::string> runtimeKinds = {".png", ".jpg", ".mp3", ".m4a", ".fnt", ".plist", ".json"};
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PETHOUSE_ASSET_DIR)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        EXPECT_TRUE(runtimeKinds.contains(entry.path().extension().string()))
            << fs::relative(entry.path(), PETHOUSE_ASSET_DIR).string() << " is not something the game reads";
    }
    EXPECT_GT(files, 100);
}

} // namespace
