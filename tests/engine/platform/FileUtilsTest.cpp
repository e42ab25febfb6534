/*
 * Checks how FileUtils turns an asset name into a file: the order of places tried, the remembering
 * of answers, and the refusal of names or links that lead outside the asset root. The fixture lays
 * out small files whose text says which folder they came from, so reading one shows which place
 * won. The FileUtils object is shared by the process, so the fixture empties its search folders
 * for each test and restores them afterwards. Refusals are checked through captured log lines as
 * well as through the missing result.
 */
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::FileUtils;

namespace {

// A fresh asset root with files at the root and in two folders; the search folders are restored afterwards.
class AssetFolders : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files->getSearchPaths();
        files->clearSearchPaths();
        // The layout gives each name a purpose: x.txt is at the root and in one, y.txt in both
        // folders, and z.txt and sub/w.txt in two alone.
        assets.writeText("x.txt", "root x");
        assets.writeText("one/x.txt", "one x");
        assets.writeText("one/y.txt", "one y");
        assets.writeText("two/y.txt", "two y");
        assets.writeText("two/z.txt", "two z");
        assets.writeText("two/sub/w.txt", "two w");
    }
    void TearDown() override {
        // Folders can just be added one by one, so those of the test are cleared first and the
        // saved ones added in their old order.
        files->clearSearchPaths();
        for (const std::string& folder : saved_) {
            files->addSearchPath(folder);
        }
    }
    // Adds to the folders already set, in the order given; clear them first to start over.
    void search(const std::vector<std::string>& folders) {
        for (const std::string& folder : folders) {
            files->addSearchPath(folder);
        }
    }
    [[nodiscard]] std::string contents(const std::string& name) const {
        // An absent and a refused file both read as "<missing>", a text that none of the files
        // contain.
        return files->getFileData(name).value_or("<missing>");
    }

    FileUtils* files = FileUtils::getInstance();
    TempAssets assets;

private:
    std::vector<std::string> saved_;
};

TEST_F(AssetFolders, TriesTheRootThenEachFolderInOrderAndTheFirstHitWins) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        // What each name yields, in the order of the name list in the loop below.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one then two", {"one", "two"}, {"root x", "one y", "two z", "two w", "<missing>"}},
        {"two then one", {"two", "one"}, {"root x", "two y", "two z", "two w", "<missing>"}},
        {"a folder added twice changes nothing",
         {"one", "two", "one"},
         {"root x", "one y", "two z", "two w", "<missing>"}},
        {"only the root", {}, {"root x", "<missing>", "<missing>", "<missing>", "<missing>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the folders of the previous case would stay and be tried first.
        files->clearSearchPaths();
        search(c.folders);
        std::vector<std::string> found;
        for (const char* name : {"x.txt", "y.txt", "z.txt", "sub/w.txt", "nowhere.txt"}) {
            found.push_back(contents(name));
        }
        EXPECT_EQ(found, c.expected);
    }
    files->clearSearchPaths();
    search({"one", "two"});
    EXPECT_EQ(files->fullPathForFilename("z.txt"), (assets.root() / "two" / "z.txt").string());
    EXPECT_TRUE(files->fullPathForFilename("nowhere.txt").empty());
    EXPECT_FALSE(files->isFileExist("nowhere.txt"));
    // A folder is not a file.
    EXPECT_FALSE(files->isFileExist("one"));
}

TEST_F(AssetFolders, KeepsItsAnswersUntilTheFoldersChangeOrTheCacheIsPurged) {
    search({"one"});
    EXPECT_EQ(contents("y.txt"), "one y");
    // Asked for on purpose: this miss must not outlive the adding of a folder further down.
    EXPECT_EQ(contents("z.txt"), "<missing>");

    // Answers are cached: a file moving away is not noticed...
    std::filesystem::remove(assets.root() / "one" / "y.txt");
    EXPECT_EQ(files->fullPathForFilename("y.txt"), (assets.root() / "one" / "y.txt").string());
    // ...until the cache is purged.
    files->purgeCachedEntries();
    EXPECT_EQ(contents("y.txt"), "<missing>");

    // A new folder is searched at once, even for names that were missing before.
    search({"two"});
    EXPECT_EQ(contents("y.txt"), "two y");
    EXPECT_EQ(contents("z.txt"), "two z");
}

TEST_F(AssetFolders, RefusesAbsoluteNamesAndNamesLeavingTheRootWithOneLogLine) {
    search({"one"});
    // Despite its name this is a file inside the root, and it exists. The refusal is thus for
    // being absolute and not for being absent.
    const std::string outside = (assets.root() / "x.txt").string();
    struct Case {
        std::string name;
        std::string logLine;
    };
    const Case cases[] = {
        {outside, "FileUtils: refused absolute asset name \"" + outside + "\""},
        {"../x.txt", "FileUtils: refused asset name leaving the asset root \"../x.txt\""},
        {"one/../../x.txt", "FileUtils: refused asset name leaving the asset root \"one/../../x.txt\""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is asked for twice, by path and by content, yet its log line must appear once.
        EXPECT_TRUE(files->fullPathForFilename(c.name).empty());
        EXPECT_FALSE(files->getFileData(c.name).has_value());
        EXPECT_EQ(log.count(c.logLine), 1);
    }
    // One line for each of the three names and nothing else.
    EXPECT_EQ(log.lines().size(), 3u);
    // Climbing down and up again without leaving the root is fine.
    EXPECT_EQ(contents("one/../x.txt"), "root x");
    EXPECT_EQ(contents("./two/z.txt"), "two z");
}

// Links inside the tree may point anywhere inside it, but never hand out a file from outside, whether the
// link is the file, a folder on the way or a search folder.
TEST_F(AssetFolders, RefusesFilesThatLinksLeadOutsideTheRoot) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X in place, so it needs a writable string of its own. The folder it
    // makes lies beside the asset root, not under it.
    std::string pattern = (fs::temp_directory_path() / "pethouse-outside-XXXXXX").string();
    const fs::path elsewhere = mkdtemp(pattern.data());
    fs::create_directories(elsewhere / "folder");
    std::ofstream(elsewhere / "secret.txt") << "outside";
    std::ofstream(elsewhere / "folder" / "y.txt") << "outside y";
    // Links to the outside as a file, as a folder on the way and as a search folder; the fourth
    // link stays inside. Its relative target counts from the folder it lies in, so one/alias.txt
    // leads to x.txt at the root.
    fs::create_symlink(elsewhere / "secret.txt", assets.root() / "secret.txt");
    fs::create_symlink(elsewhere / "folder", assets.root() / "linked");
    fs::create_symlink(elsewhere / "folder", assets.root() / "three");
    fs::create_symlink("../x.txt", assets.root() / "one" / "alias.txt");
    // The linked folder comes first, so y.txt is met there and refused before one is tried.
    search({"three", "one"});
    LogCapture log;
    EXPECT_EQ(contents("secret.txt"), "<missing>");
    EXPECT_EQ(contents("linked/y.txt"), "<missing>");
    // The outside search folder is passed over for the next one.
    EXPECT_EQ(contents("y.txt"), "one y");
    EXPECT_EQ(contents("alias.txt"), "root x");
    // The log names the path inside the root where the link was found, not the place it leads to.
    const auto refused = [&](const std::string& name, const fs::path& file) {
        return "FileUtils: refused asset \"" + name + "\": \"" + file.string() +
               "\" leads outside the asset root";
    };
    // Compares the whole log in lookup order, which also shows that the link staying inside the
    // root is followed without a message.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{refused("secret.txt", assets.root() / "secret.txt"),
                                                     refused("linked/y.txt", assets.root() / "linked/y.txt"),
                                                     refused("y.txt", assets.root() / "three/y.txt")}));
    // The fixture knows nothing of this folder, so the test deletes it.
    fs::remove_all(elsewhere);
}

TEST_F(AssetFolders, ARootReachedThroughALinkServesItsOwnFiles) {
    namespace fs = std::filesystem;
    // Built by extending the root's path as text, which puts the link next to the root and not in
    // it.
    const fs::path link = assets.root().string() + "-link";
    fs::create_symlink(assets.root(), link);
    // With links resolved, the files lie under the real folder and not under the link's name. A
    // containment check against the unresolved root would refuse them all.
    files->setAssetRoot(link.string());
    search({"two"});
    EXPECT_EQ(contents("x.txt"), "root x");
    EXPECT_EQ(contents("sub/w.txt"), "two w");
    // The root is pointed back at the real folder before the link goes, so it does not name a path
    // that no longer exists.
    files->setAssetRoot(assets.root().string());
    fs::remove(link);
}

} // namespace
