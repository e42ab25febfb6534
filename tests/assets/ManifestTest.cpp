/*
 * Holds the asset manifests against the built asset tree. readManifests() turns the text files
 * into entries that remember where they were written, and checkAsset() picks a loader by file
 * extension. One test examines the list itself, one loads each listed file through the engine, and
 * one feeds garbage to the loaders to show that they can fail. The engine's file lookup is shared
 * by the whole process, so tests that load files first point it at their root with useAssetRoot().
 */
#include "MediaCheckers.h"
#include "platform/FileUtils.h"
#include "scene/Texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loads one asset through the engine; answers why it failed, or nothing when it loaded.
using AssetChecker = std::function<std::string(const std::string& assetName)>;

std::string loadsAsTexture(const std::string& assetName) {
    std::string error;
    if (engine::Texture::createWithImageFile(assetName, &error)) {
        return {};
    }
    return "does not load as a picture: " + error;
}

// One line per kind of file the game reads, keyed by extension.
const std::map<std::string, AssetChecker>& checkersByExtension() {
    static const std::map<std::string, AssetChecker> checkers = {
        {".png", loadsAsTexture},      {".jpg", loadsAsTexture},     {".mp3", decodesAsAudibleMp3},
        {".m4a", decodesAsAudibleAac}, {".fnt", parsesAsBitmapFont}, {".plist", parsesAsParticleFile},
    };
    return checkers;
}

std::string checkAsset(const std::string& assetName) {
    const std::string extension = fs::path(assetName).extension().string();
    const auto checker = checkersByExtension().find(extension);
    // An unknown extension counts as a failure, so a new kind of file cannot enter a manifest
    // unchecked. The match is case-sensitive: ".PNG" has no checker.
    if (checker == checkersByExtension().end()) {
        return "no checker for files ending in \"" + extension +
               "\": add one line for it to checkersByExtension() in " + __FILE__;
    }
    return checker->second(assetName);
}

struct ManifestEntry {
    std::string where; // manifest file and line, for messages
    std::string assetName;
};

// Every entry of every manifest file: one runtime path per line, "#" starts a comment.
std::vector<ManifestEntry> readManifests() {
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(fs::path(PETHOUSE_SOURCE_DIR) / "assets" / "manifest")) {
        if (file.path().extension() == ".txt") {
            files.push_back(file.path());
        }
    }
    // Directory order is unspecified; sorting keeps the entries, and which of two duplicates
    // counts as the first, the same on every machine.
    std::sort(files.begin(), files.end());
    std::vector<ManifestEntry> entries;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        // The number advances on skipped lines too, so messages give the line as an editor shows
        // it.
        for (int number = 1; std::getline(in, line); ++number) {
            // Without a "#", find() gives npos and the whole line is kept.
            line = line.substr(0, line.find('#'));
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos) {
                continue;
            }
            const auto last = line.find_last_not_of(" \t\r");
            // For "  a/b.png  # x", first is 2 and last is 8, so the 7 characters of a/b.png
            // remain.
            entries.push_back({file.filename().string() + ":" + std::to_string(number),
                               line.substr(first, last - first + 1)});
        }
    }
    return entries;
}

// Names resolve at the root only, so a manifest must give each file's real place in the tree.
void useAssetRoot(const fs::path& root) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(root.string());
    files->clearSearchPaths();
    // Lookups remembered under the previous root must not answer for the new one.
    files->purgeCachedEntries();
}

TEST(AssetManifest, ListsEachCleanRelativePathOnce) {
    const std::vector<ManifestEntry> entries = readManifests();
    ASSERT_FALSE(entries.empty()) << "no entries in " << PETHOUSE_SOURCE_DIR << "/assets/manifest/*.txt";
    std::map<std::string, std::string> firstListed;
    for (const auto& entry : entries) {
        const fs::path path(entry.assetName);
        // The path is compared part by part, so a/../b.png is refused while a..b.png is allowed.
        const bool climbs =
            std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
        EXPECT_TRUE(path.is_relative() && !climbs)
            << entry.where << ": " << entry.assetName << " is not a path inside the asset tree";
        // emplace() leaves an existing entry alone, so previous points at the first listing, which
        // the message then names.
        const auto [previous, isNew] = firstListed.emplace(entry.assetName, entry.where);
        EXPECT_TRUE(isNew) << entry.where << ": " << entry.assetName << " is already listed at "
                           << previous->second;
    }
}

TEST(AssetManifest, EveryListedAssetIsBuiltAndLoadsThroughTheEngine) {
    const fs::path root(PETHOUSE_ASSET_DIR);
    useAssetRoot(root);
    for (const auto& entry : readManifests()) {
        if (!fs::is_regular_file(root / entry.assetName)) {
            // Failures are added without stopping, so one run reports every missing or broken
            // asset.
            ADD_FAILURE() << entry.where << ": " << entry.assetName << " is missing from " << root.string();
            continue;
        }
        if (const std::string failure = checkAsset(entry.assetName); !failure.empty()) {
            ADD_FAILURE() << entry.where << ": " << entry.assetName << " " << failure;
        }
    }
}

// A checker that accepts anything would let every broken asset through.
TEST(AssetManifest, EveryCheckerRejectsAFileOfItsKindThatIsGarbage) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("pethouse-garbage-" + std::to_string(::getpid()));
    fs::create_directories(root);
    useAssetRoot(root);
    for (const auto& [extension, checker] : checkersByExtension()) {
        const std::string name = "garbage" + extension;
        std::ofstream(root / name, std::ios::binary)
            << "\x89 this is not a real " << extension << " file \x01\x02";
        EXPECT_NE(checker(name), "") << "the checker for " << extension << " accepted garbage";
    }
    // No such file is written; the name must be refused for its extension alone.
    EXPECT_NE(checkAsset("garbage.unknown-kind"), "");
    fs::remove_all(root);
    // The temporary root is gone by now, so the shared lookup goes back to the real tree for tests
    // that follow in this process.
    useAssetRoot(PETHOUSE_ASSET_DIR);
}

} // namespace
