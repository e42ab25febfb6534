/*
 * Damages files in a private copy of the assets and lets the monkey play on them, to show that bad
 * files do not stop the game. A tree is copied and damaged first, and the game is then started on
 * its root, so the damage is in place from launch. One test picks its files and kinds of damage by
 * hand and also looks for log messages; the other draws both from a seeded generator.
 */
#include "MonkeyGame.h"

#include "Director.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The random test casts a number from 0 to 3 to this type, so a kind added or removed needs that
// range changed too.
enum class Damage { Truncate, Remove, Empty, NotXml };

// A copy of the built asset tree that a test breaks, removed afterwards.
class BrokenAssetTree {
public:
    BrokenAssetTree() {
        // The process id separates test processes and the counter separates trees within one
        // process.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("pethouse-broken-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::copy(PETHOUSE_ASSET_DIR, root_, fs::copy_options::recursive);
    }
    ~BrokenAssetTree() {
        // With an error code the removal does not throw, which in a destructor would end the test
        // program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would share the folder, and the first one destroyed would delete it under the other.
    BrokenAssetTree(const BrokenAssetTree&) = delete;
    BrokenAssetTree& operator=(const BrokenAssetTree&) = delete;

    [[nodiscard]] std::string root() const { return root_.string(); }

    // Takes a path relative to the root or an absolute one as files() returns. The assertion
    // leaves just this method, so a wrong path marks the test failed while the caller goes on.
    void damage(const fs::path& file, Damage how) const {
        const fs::path path = file.is_absolute() ? file : root_ / file;
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        switch (how) {
        case Damage::Truncate:
            // Integer division: 1000 bytes become 333, and a file of 1 or 2 bytes becomes empty.
            fs::resize_file(path, fs::file_size(path) / 3);
            break;
        case Damage::Remove:
            fs::remove(path);
            break;
        case Damage::Empty:
            fs::resize_file(path, 0);
            break;
        case Damage::NotXml:
            // The text starts like a particle file but breaks off with its elements still open.
            std::ofstream(path, std::ios::trunc) << "<plist><dict><key>maxParticles</key><integer>5";
            break;
        }
    }

    // Every file of the tree, in a fixed order.
    [[nodiscard]] std::vector<fs::path> files() const {
        std::vector<fs::path> all;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.is_regular_file()) {
                all.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting lets a seeded choice meet the files in the same
        // order each time.
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    fs::path root_;
};

bool logNames(const LogCapture& log, const std::string& asset) {
    const std::vector<std::string> lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(asset) != std::string::npos; });
}

constexpr double kSeconds = 90;

// One of each kind of damage on the screens the monkey reaches first: the game logs and plays on.
TEST(BrokenAssets, EachKindOfDamageIsLoggedAndTheGamePlaysOn) {
    BrokenAssetTree tree;
    tree.damage("ui/home_logo_1.png", Damage::Truncate);
    tree.damage("bg/bg_select_figure.jpg", Damage::Remove);
    tree.damage("datas/babys.json", Damage::Empty);
    // The list is complete before the loop begins, so changing files does not disturb the
    // iteration.
    for (const fs::path& file : tree.files()) {
        if (file.extension() == ".plist") {
            tree.damage(file, Damage::NotXml);
        }
    }
    tree.damage("fonts/new_text.png", Damage::Remove);
    tree.damage("sound/startmusic.mp3", Damage::Empty);
    tree.damage("sound/tap.mp3", Damage::Empty);

    // Created before the game so that messages logged during launch are captured too.
    const LogCapture log;
    // Declared after the tree, so the game is destroyed before its asset folder is removed.
    MonkeyGame game(11, MonkeyGame::kSmallFrame, tree.root());
    const engine::Monkey::Report report = game.play(kSeconds);
    EXPECT_GE(report.virtualSeconds, kSeconds);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // The menu shows its logo and plays its music from the start.
    EXPECT_TRUE(logNames(log, "ui/home_logo_1.png"));
    EXPECT_TRUE(logNames(log, "sound/startmusic.mp3"));
}

// A seeded tenth of all the files broken in every way at once.
TEST(BrokenAssets, ARandomTenthBrokenAnyHowLeavesTheGamePlaying) {
    BrokenAssetTree tree;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> kind(0, 3);
    for (const fs::path& file : tree.files()) {
        // A kind is drawn just for a chosen file, so adding or removing an asset shifts the draws
        // for the files sorted after it.
        if (std::bernoulli_distribution(0.1)(random)) {
            tree.damage(file, static_cast<Damage>(kind(random)));
        }
    }
    MonkeyGame game(12, MonkeyGame::kSmallFrame, tree.root());
    const engine::Monkey::Report report = game.play(kSeconds);
    EXPECT_GE(report.virtualSeconds, kSeconds);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

} // namespace
