/*
 * Checks what three QVSystemFunction requests do with and without an installed HostServices. The
 * fixture sends the engine log to a file in a temporary folder; a test makes its requests, then
 * reads that file back and compares it line for line. Without a host the requests leave log lines
 * and start no launcher found through PATH; with RecordingHost installed they arrive as calls on
 * it. Log target and host outlast a single test, so TearDown resets both.
 */
#include "utils/QVSystemFunction.h"
#include "base/Log.h"
#include "support/CasePrinters.h"
#include "utils/HostServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_cases::PrintTo;

namespace fs = std::filesystem;

// Captures the engine log in a file of a fresh folder, removed afterwards.
class HostServicesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/host-services-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_TRUE(engine::setLogFile((folder_ / "log.txt").string()));
    }
    void TearDown() override {
        // The log leaves the file before the folder is deleted, and the host pointer is cleared so
        // that the next test starts without one.
        engine::setLogFile("");
        HostServices::install(nullptr);
        fs::remove_all(folder_);
    }
    // Gives the lines in written order without their line ends; a log file that can't be opened
    // gives an empty list.
    std::vector<std::string> logLines() const {
        std::ifstream in(folder_ / "log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path folder_;
};

struct RequestCase {
    const char* name;
    void (*request)();
    std::vector<std::string> lines;
};

class DesktopRequestTest : public HostServicesTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(DesktopRequestTest, WithoutAHostTheRequestOnlyWritesItsLogLines) {
    GetParam().request();
    // Whole lists are compared, so an extra, missing or reordered log line fails the case.
    EXPECT_EQ(logLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    EachRequest, DesktopRequestTest,
    testing::Values(RequestCase{"newsBlast",
                                QVSystemFunction::showNewsBlast,
                                {"virtual void QVSystemFunction::showNewsBlast()",
                                 "host services: no host app, no news pop-up to show"}},
                    RequestCase{"moreGames",
                                QVSystemFunction::showMoreGame,
                                {"host services: no host app, no more-games page to show"}},
                    RequestCase{"endAnalytics",
                                QVSystemFunction::endAnalytics,
                                {"void QVSystemFunction::endAnalytics()",
                                 "host services: no host app to tell that play has ended"}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST_F(HostServicesTest, WithoutAHostNoRequestStartsAProgram) {
    // Every launcher a desktop could open a page with is replaced by one that leaves a mark.
    const fs::path marker = folder_ / "launched";
    for (const char* launcher :
         {"xdg-open", "x-www-browser", "sensible-browser", "gio", "kde-open", "open"}) {
        const fs::path script = folder_ / launcher;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before its mode changes. The full path to touch is needed because PATH will hold nothing
        // but this folder.
        std::ofstream(script) << "#!/bin/sh\n/usr/bin/touch '" << marker.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", folder_.c_str(), 1);
    QVSystemFunction::showNewsBlast();
    QVSystemFunction::showMoreGame();
    QVSystemFunction::endAnalytics();
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(fs::exists(marker));
}

// Keeps the calls in order of arrival, so one comparison shows both that none is repeated and that
// none is swapped.
class RecordingHost : public HostServices {
public:
    void doNewsBlast() override { calls.push_back("newsBlast"); }
    void showMoreGame() override { calls.push_back("showMoreGame"); }
    void endAnalytics() override { calls.push_back("endSession"); }
    std::vector<std::string> calls;
};

TEST_F(HostServicesTest, AnInstalledHostReceivesEachRequestOnceUntilUninstalled) {
    RecordingHost host;
    HostServices::install(&host);
    QVSystemFunction::showNewsBlast();
    QVSystemFunction::showMoreGame();
    QVSystemFunction::endAnalytics();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"newsBlast", "showMoreGame", "endSession"}));
    // With a host installed the "no host app" lines are absent, and showMoreGame adds no line at
    // all: three requests, two lines.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"virtual void QVSystemFunction::showNewsBlast()",
                                                    "void QVSystemFunction::endAnalytics()"}));

    // The host is a local object that dies before TearDown runs, so it is uninstalled here. The
    // request that follows must leave the count at 3.
    HostServices::install(nullptr);
    QVSystemFunction::showMoreGame();
    EXPECT_EQ(host.calls.size(), 3u);
}

} // namespace
