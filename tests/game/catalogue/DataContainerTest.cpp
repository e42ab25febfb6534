/*
 * Feeds small JSON catalogue files to a DataContainer and checks the records, the fallback values
 * and the log lines that come out. A typical test puts text under a temporary "datas" folder with
 * write(), calls one of the load methods, then reads the container and logText() back. The fixture
 * points the process-wide file utilities and log at that folder before the test and lets go of
 * them afterwards. The sorting tests also pin the wall clock, because the shuffle takes its seed
 * from the current second.
 */
#include "DataContainer/DataContainer.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/WallClock.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using test_cases::PrintTo;

// A throw-away asset root holding only the catalogue files a test writes, and the log of the loads.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest names a parametrised test with a slash, as in
        // "LoadEntriesInFileOrder/ObjectOfArrays", so the root can be a nested folder;
        // create_directories makes the missing parents too.
        root_ = std::filesystem::temp_directory_path() /
                ("pethouse-catalogue-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reaches TearDown, so its leftovers go first; an old
        // log.txt would otherwise satisfy or break the log checks.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "datas");
        // FileUtils is a singleton that outlives the test, so search paths and cached entries from
        // an earlier one are dropped along with the old root.
        engine::FileUtils::getInstance()->setAssetRoot(root_.string());
        engine::FileUtils::getInstance()->clearSearchPaths();
        engine::FileUtils::getInstance()->purgeCachedEntries();
        engine::setLogFile((root_ / "log.txt").string());
        data_.clear();
    }
    void TearDown() override {
        // The log moves off the root before the folder is deleted, and the real clock returns so
        // that a second pinned by a sorting test does not reach the next test.
        engine::setLogFile("");
        engine::useRealWallClock();
        std::filesystem::remove_all(root_);
    }

    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // purge. Purging matters where a test writes the same name twice: the second load must see the
    // new text.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "datas" / name) << text;
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Reads the whole log afresh on each call, while it is still open for writing, so a check can
    // directly follow the action that logged. A log that does not exist yet gives an empty string.
    std::string logText() const {
        std::ifstream in(root_ / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root_;
    DataContainer data_;
};

struct PetFileCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    const char* text;
    std::vector<std::string> pets;
};

class PetFiles : public Catalogue, public ::testing::WithParamInterface<PetFileCase> {};

TEST_P(PetFiles, LoadEntriesInFileOrder) {
    write("babys.json", GetParam().text);
    data_.loadBabys();
    // Collecting the names by index and comparing whole vectors checks number, order and content
    // in one go.
    std::vector<std::string> names;
    for (size_t i = 0; i < data_.getBabyCount(); ++i) {
        names.push_back(data_.getBabyByIndex(static_cast<int>(i)));
    }
    EXPECT_EQ(names, GetParam().pets);
    EXPECT_NE(logText().find("the babys counts is " + std::to_string(GetParam().pets.size())),
              std::string::npos);
}

// The loader looks two levels down: the outer array or object holds groups, and each object inside
// a group is one pet, whatever its key. In ArrayOfObjects the single group is an object whose
// members x and y give "cat" and "kitty". An object without "item" still counts, with an empty
// name, while numbers and strings in its place add nothing.
INSTANTIATE_TEST_SUITE_P(
    Formats, PetFiles,
    ::testing::Values(
        PetFileCase{"ObjectOfArrays", R"({"babys":[{"item":"cat"},{"item":"dog"}]})", {"cat", "dog"}},
        PetFileCase{"ExtraMembersIgnored", R"({"g":[{"item":"cat","age":3,"x":"{1,2}"}]})", {"cat"}},
        PetFileCase{"MissingItemGivesEmptyName", R"({"g":[{"item":"cat"},{"name":"dog"}]})", {"cat", ""}},
        PetFileCase{
            "TwoGroupsFollowEachOther", R"({"a":[{"item":"cat"}],"b":[{"item":"dog"}]})", {"cat", "dog"}},
        PetFileCase{"ArrayOfObjects", R"([{"x":{"item":"cat"},"y":{"item":"kitty"}}])", {"cat", "kitty"}},
        PetFileCase{"NonObjectEntriesSkipped", R"({"g":[1,"two",{"item":"cat"}],"h":7})", {"cat"}},
        PetFileCase{"ScalarTopLevel", "42", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catalogue, MissingOrEmptyFileKeepsTheListAndStillCounts) {
    // The first load finds no file and the second an empty one; both must log a count of 0.
    data_.loadBabys();
    write("babys.json", "");
    data_.loadBabys();
    EXPECT_EQ(data_.getBabyCount(), 0u);
    const std::string log = logText();
    const size_t first = log.find("the babys counts is 0");
    ASSERT_NE(first, std::string::npos);
    // Starting one character past the first match finds only a second line, so one count for two
    // loads would fail.
    EXPECT_NE(log.find("the babys counts is 0", first + 1), std::string::npos);
}

TEST_F(Catalogue, TextThatIsNotJsonKeepsWhatWasThereWithoutACount) {
    write("babys.json", R"({"g":[{"item":"cat"}]})");
    data_.loadBabys();
    // The closing brace is missing, so this text does not parse. The earlier "cat" has to survive,
    // and "dog" must not be appended.
    write("babys.json", R"({"g":[{"item":"dog"}])");
    data_.loadBabys();
    EXPECT_EQ(data_.getBabyCount(), 1u);
    EXPECT_EQ(data_.getBabyByIndex(0), "cat");
    const std::string log = logText();
    EXPECT_EQ(log.find("the babys counts is 2"), std::string::npos);
    // The last count line in the log is also the first that says 1, so the failed load wrote none
    // after it.
    EXPECT_EQ(log.rfind("the babys counts is"), log.find("the babys counts is 1"));
}

TEST_F(Catalogue, IndexPastThePetsIsReportedAndGivesAnEmptyName) {
    // Nothing is loaded, so 4 and -1 are both out of range. The log is searched for the exact
    // message, which makes its wording part of what is tested.
    EXPECT_EQ(data_.getBabyByIndex(4), "");
    EXPECT_EQ(data_.getBabyByIndex(-1), "");
    EXPECT_NE(logText().find("Assert failed: 查找的baby index必须比baby size要小"), std::string::npos);
    EXPECT_EQ(data_.getdeltaTypeAt(3).deltaPoint, engine::Point());
    EXPECT_NE(logText().find("Assert failed: index 超出了范围，请检测"), std::string::npos);
}

struct PointCase {
    const char* text;
    // An empty initialiser means the default Point, the value a refused text leaves behind.
    engine::Point expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointCase.
void PrintTo(const PointCase& point, std::ostream* out) {
    *out << '"' << point.text << '"';
}

class Points : public Catalogue, public ::testing::WithParamInterface<PointCase> {};

TEST_P(Points, OnlyBracedPairsOfNumbersCount) {
    // Only pos1 varies. The fixed pos2 shows that a bad point neither drops the record nor spoils
    // its neighbour.
    write("cars.json", std::string(R"({"g":[{"pos1":")") + GetParam().text + R"(","pos2":"{1,2}"}]})");
    data_.loadcarsData();
    ASSERT_EQ(data_.getCars().size(), 1u);
    EXPECT_EQ(data_.getCars()[0].pos1, GetParam().expected) << GetParam().text;
    EXPECT_EQ(data_.getCars()[0].pos2, engine::Point(1, 2));
}

// Accepted is a braced pair of plain decimals, each with at most one sign and at least one digit;
// blanks around a number are fine, and "1." or ".5" will do. Exponents, hexadecimal, nan and
// infinity are refused, as is a number beyond the float limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, Points,
    ::testing::Values(PointCase{"{512,384}", {512, 384}}, PointCase{"{-3.5,0.25}", {-3.5f, 0.25f}},
                      PointCase{"512,384", {}}, PointCase{"{512}", {}}, PointCase{"{1,2,3}", {}},
                      PointCase{"{,2}", {}}, PointCase{"{a,2}", {}}, PointCase{"", {}},
                      PointCase{"{+5,+0.5}", {5, 0.5f}}, PointCase{"{ 7 , 8 }", {7, 8}},
                      PointCase{"{nan,2}", {}}, PointCase{"{1,-inf}", {}}, PointCase{"{infinity,2}", {}},
                      PointCase{"{1e2,2}", {}}, PointCase{"{1,2E-1}", {}}, PointCase{"{0x10,2}", {}},
                      PointCase{"{+-1,2}", {}}, PointCase{"{1.,.5}", {1, 0.5f}}, PointCase{"{.,2}", {}},
                      PointCase{"{1000000000000000000000000000000000000000,2}", {}}));

TEST_F(Catalogue, APointThatIsNotTwoDecimalNumbersIsLogged) {
    write("cars.json", R"({"g":[{"pos1":"{nan,1}","pos2":"{1,2}"},{"pos1":7}]})");
    data_.loadcarsData();
    EXPECT_NE(logText().find("the point \"{nan,1}\" is not two decimal numbers"), std::string::npos)
        << logText();
    EXPECT_EQ(logText().find("\"{1,2}\" is not"), std::string::npos) << "a good point is not logged";
    EXPECT_NE(logText().find("the point \"7\" is not two decimal numbers"), std::string::npos)
        << "a member that is not text is no point either";
}

TEST_F(Catalogue, EveryFileFillsItsOwnRecords) {
    write("dryclothes.json", R"({"g":[{"itemName":"sock","leftPoint":"{1,2}","rightPoint":"{3,4}"}]})");
    write("murals.json", R"({"g":[{"deltaPoint":"{5,6}","deltaRoate":-7.5}]})");
    write("carsdata.json", R"({"g":[{"item":"red","centerPos":"{9,8}","wheel1":"{1,1}","wheel2":"{2,2}"}]})");
    data_.loadDatas();
    ASSERT_EQ(data_.getallDryClothes().size(), 1u);
    EXPECT_EQ(data_.getallDryClothes()[0].itemName, "sock");
    EXPECT_EQ(data_.getallDryClothes()[0].rightPoint, engine::Point(3, 4));
    EXPECT_FLOAT_EQ(data_.getdeltaTypeAt(0).deltaRoate, -7.5f);
    ASSERT_EQ(data_.getallCars().size(), 1u);
    EXPECT_EQ(data_.getallCars()[0].centerPos, engine::Point(9, 8));
    EXPECT_EQ(data_.getallCars()[0].wheel2, engine::Point(2, 2));
    // No seed file is written here, yet three seeds are present after loadDatas.
    ASSERT_EQ(data_.getAllSeed().size(), 3u);
    EXPECT_EQ(data_.getAllSeed()[2].name, "tomato");
}

// Needs three loaded records whose deltaRoate is their original index; an order of third, first,
// second reads "201".
std::string pictureOrder(const DataContainer& data) {
    std::string order;
    for (int i = 0; i < 3; ++i) {
        order += std::to_string(static_cast<int>(data.getdeltaTypeAt(i).deltaRoate));
    }
    return order;
}

TEST_F(Catalogue, SortingThePicturePlacesDependsOnlyOnTheSecond) {
    write("murals.json", R"({"g":[{"deltaRoate":0},{"deltaRoate":1},{"deltaRoate":2}]})");
    std::set<std::string> seen;
    for (std::time_t second = 1700000000; second < 1700000200; ++second) {
        engine::setVirtualWallClock(second);
        DataContainer first, again;
        first.loadDeltaFiles();
        again.loadDeltaFiles();
        first.sortTypes();
        again.sortTypes();
        ASSERT_EQ(pictureOrder(first), pictureOrder(again));
        seen.insert(pictureOrder(first));
    }
    // Three places have 3! = 6 orders, and the 200 seconds tried must produce each of them at
    // least once.
    EXPECT_EQ(seen, (std::set<std::string>{"012", "021", "102", "120", "201", "210"}));
}

TEST_F(Catalogue, SortingDrawsFromTheFortyEightBitGeneratorSeededWithTheClocksSecond) {
    write("murals.json", R"({"g":[{"deltaRoate":0},{"deltaRoate":1},{"deltaRoate":2}]})");
    for (std::time_t second = 1700000000; second < 1700000020; ++second) {
        engine::setVirtualWallClock(second);
        DataContainer data;
        data.loadDeltaFiles();
        // The sort runs before the test reseeds, because both draw from the same process-wide
        // generator.
        data.sortTypes();
        // The same draws made by hand: one lrand48 per place, taken modulo the places left.
        srand48(static_cast<long>(second));
        std::string left = "012";
        std::string expected;
        // If the first draw leaves remainder 1, '1' is taken and "02" is left; remainder 1 again
        // takes '2', and the last draw, modulo 1, can only take '0', giving "120".
        for (long n = 3; n >= 1; --n) {
            const auto i = static_cast<size_t>(lrand48() % n);
            expected += left[i];
            left.erase(i, 1);
        }
        EXPECT_EQ(pictureOrder(data), expected) << second;
    }
}

TEST_F(Catalogue, SortingFewerThanThreePlacesKeepsThem) {
    write("murals.json", R"({"g":[{"deltaRoate":4},{"deltaRoate":5}]})");
    data_.loadDeltaFiles();
    data_.sortTypes();
    // 4 + 5 is 9 in either order, so this checks that both places survive, not which comes first.
    EXPECT_FLOAT_EQ(data_.getdeltaTypeAt(0).deltaRoate + data_.getdeltaTypeAt(1).deltaRoate, 9.0f);
}

} // namespace
