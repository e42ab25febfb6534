/*
 * Takes one car on one screen from the choice of cars through the garage and the race to the
 * result and back. All cases share the script cars.txt, which is given the chosen button's
 * position as CARX. Scene dumps show what stands on screen at each stage. Sounds are checked in
 * two ways: soundsBy cuts the log off at a dump's time, which ties a sound to a stage, and the
 * whole log gives the totals at the end.
 */
#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

namespace {

using engine::PrintTo;
using nlohmann::json;

// The lines of the run's sound log stamped before the frame after the dump, whose input bears the dump's
// time stamp.
std::string soundsBy(const ScriptRun& run, const std::string& dumpName) {
    // The dump is read from the run's folder for its top-level time, in the same seconds as the
    // stamps in the log.
    const double time = json::parse(ScriptRun::readFile(run.folder() / dumpName))["time"];
    std::istringstream lines(run.sounds());
    std::string kept;
    // Each line must begin with its time stamp, since stod throws when it finds no number. Reading
    // stops at the first line that is too late, so the log has to be in time order. The margin is
    // half a frame at 60 frames a second, about 0.008 s: for a dump at 10.000 a line at 9.983 is
    // kept and one at 10.000 is left out, even if the stamps are slightly rounded.
    for (std::string line; std::getline(lines, line) && std::stod(line) < time - 0.5 / 60;) {
        kept += line + "\n";
    }
    return kept;
}

// A car as the test cases need it. The position is text because it is handed to the script as it
// stands.
struct Car {
    // Also part of the picture paths, the run's name and the case's name, so it must match the
    // picture files.
    const char* name;
    // Where the row shows the car's button, from the screen's left edge.
    const char* buttonX;
};
// GoogleTest finds this through the argument's namespace and uses it to print the parameter by
// name.
void PrintTo(const Car& car, std::ostream* out) {
    *out << car.name;
}

// The screen comes first and the car second; the unpacking in the test, the Combine call and the
// case names all depend on this order.
class CarGamesScript : public ::testing::TestWithParam<std::tuple<engine::Size, Car>> {};

TEST_P(CarGamesScript, FromLaunchThroughTheWashAndTheRaceToTheOverlay) {
    const auto& [screen, chosen] = GetParam();
    const std::string car = chosen.name;
    // Car and size together give each of the nine cases a run name of its own.
    const ScriptRun run("pethouse-cars-playthrough-" + car + "-" + sizeName(screen), "cars.txt", screen,
                        {{"CARX", chosen.buttonX}});
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    EXPECT_EQ(typed(run.scene("1-select.json"), "SelectCar"), 1);
    for (const char* each : {"taxi", "jeep", "bus"}) {
        EXPECT_EQ(
            showing(run.scene("1-select.json"), std::string("washing_cars/select_cars/") + each + ".png"), 2)
            << each << ": a button's normal and pressed picture";
    }
    // Two of the three are the button's own pictures, still counted when faded because showing
    // looks at neither opacity nor visibility.
    EXPECT_EQ(showing(run.scene("2-drive-off.json"), "washing_cars/select_cars/" + car + ".png"), 3)
        << "the chosen car's copy drives off over its faded button";

    // What has sounded by each stage's dump.
    const struct {
        // The counts run from launch and are not per stage: road3.mp3 stands at 0, 1, 2, 3 and 4
        // by dumps 2, 3, 4, 14 and 16. Rows with 0 prove that a sound has not come too early, as
        // with door.mp3, which is at 0 by dump 3 and at 1 by dump 4.
        const char* dump;
        // The verb belongs to the text searched for, so a played sound and a looped one are
        // counted apart.
        const char* call;
        int times;
    } heard[] = {
        {"2-drive-off.json", "play sound/road3.mp3", 0}, {"3-door.json", "play sound/road3.mp3", 1},
        {"3-door.json", "play sound/door.mp3", 0},       {"4-oil.json", "play sound/door.mp3", 1},
        {"4-oil.json", "play sound/road3.mp3", 2},       {"6-pump.json", "loop sound/oil.mp3", 1},
        {"7-pumped-one.json", "loop sound/pipe.mp3", 1}, {"8-pumped.json", "loop sound/pipe.mp3", 2},
        {"8-pumped.json", "loop sound/watering.mp3", 0}, {"13-clean.json", "play sound/wax.mp3", 1},
        {"14-race.json", "play sound/road3.mp3", 3},     {"14-race.json", "loop sound/onroad.mp3", 0},
        {"15-racing.json", "loop sound/onroad.mp3", 1},  {"16-result.json", "play sound/road3.mp3", 4},
    };
    for (const auto& [dump, call, times] : heard) {
        EXPECT_EQ(occurrences(soundsBy(run, dump), call), times) << call << " by " << dump;
    }
    // For these four loops only a lower bound is held; how often each one starts is left open.
    EXPECT_GE(occurrences(soundsBy(run, "9-wet.json"), "loop sound/watering.mp3"), 1);
    EXPECT_GE(occurrences(soundsBy(run, "10-foam.json"), "loop sound/sponge.mp3"), 1);
    EXPECT_GE(occurrences(soundsBy(run, "11-wiped.json"), "loop sound/brush.mp3"), 1);
    EXPECT_GE(occurrences(soundsBy(run, "13-clean.json"), "loop sound/towel.mp3"), 1);
    const json door = run.scene("3-door.json");
    EXPECT_EQ(typed(door, "WashCar"), 1);
    EXPECT_EQ(showing(door, "washing_cars/garage/door.png"), 1);
    EXPECT_EQ(tagged(door, 6111), 1) << "the strap";
    const json oil = run.scene("4-oil.json");
    EXPECT_EQ(showing(oil, "washing_cars/garage/door.png"), 0) << "the door went up";
    EXPECT_EQ(tagged(oil, 6112), 1) << "the nozzle";
    EXPECT_EQ(typed(oil, "ScrollMenu"), 1) << "the step bar";
    EXPECT_EQ(tagged(run.scene("6-pump.json"), 6114), 1);
    // Picture 0 is the flat tyre and picture 4 the full one. After one pumping a single flat tyre
    // remains, and after the second both wheels show picture 4.
    EXPECT_EQ(showing(run.scene("7-pumped-one.json"), "washing_cars/garage/wheel/" + car + "_0.png"), 1)
        << "one tyre still flat";
    EXPECT_EQ(showing(run.scene("8-pumped.json"), "washing_cars/garage/wheel/" + car + "_4.png"), 2);
    EXPECT_EQ(showing(run.scene("10-foam.json"), "washing_cars/garage/foam_1.png"), 1);
    EXPECT_EQ(showing(run.scene("11-wiped.json"), "washing_cars/garage/dirty_" + car + ".png"), 0);
    // The drops and the foam stay in the scene when they are gone from sight, so their opacity is
    // what tells, not their presence. A node without an opacity reads as -1 and meets neither the
    // test for above 0 nor the one for exactly 0.
    EXPECT_EQ(ScriptRun::count(run.scene("9-wet.json"),
                               [](const json& n) {
                                   return n.value("picture", "") == "washing_cars/garage/foam_water.png" &&
                                          n.value("opacity", -1) > 0;
                               }),
              1)
        << "the drops show";
    // A plain count of this picture would still give 1 here, as it did in dump 10.
    EXPECT_EQ(ScriptRun::count(run.scene("12-rinsed.json"),
                               [](const json& n) {
                                   return n.value("picture", "") == "washing_cars/garage/foam_1.png" &&
                                          n.value("opacity", -1) == 0;
                               }),
              1)
        << "the foam is rinsed off";
    const json clean = run.scene("13-clean.json");
    EXPECT_EQ(ScriptRun::count(clean,
                               [](const json& n) {
                                   return n.value("picture", "") == "washing_cars/garage/foam_water.png" &&
                                          n.value("opacity", -1) == 0;
                               }),
              1)
        << "the drops are polished away";
    const json race = run.scene("15-racing.json");
    EXPECT_EQ(typed(race, "RunCarGame"), 1);
    EXPECT_EQ(showing(race, "washing_cars/garage/roadtitle.png"), 2);
    const json result = run.scene("16-result.json");
    EXPECT_EQ(typed(result, "WellDoneLayer"), 1);
    EXPECT_EQ(tagged(result, 71), 1) << "the finish line";
    EXPECT_EQ(typed(run.scene("17-again.json"), "SelectCar"), 1) << "play again: the choice of cars";

    const std::string sounds = run.sounds();
    EXPECT_EQ(occurrences(sounds, "play sound/road3.mp3"), 4) << "drive-off, drive-in, race entry, finish";
    EXPECT_EQ(occurrences(sounds, "play sound/door.mp3"), 1);
    EXPECT_EQ(occurrences(sounds, "loop sound/pipe.mp3"), 2) << "one pumping per wheel";
    EXPECT_EQ(occurrences(sounds, "play sound/wax.mp3"), 1);
    EXPECT_GE(occurrences(sounds, "loop sound/onroad.mp3"), 1);
}

// Three screens times three cars make nine cases. One position per car serves all the screens, as
// it is measured from the left edge.
INSTANTIATE_TEST_SUITE_P(EveryCarOnThreeScreens, CarGamesScript,
                         ::testing::Combine(kPlaythroughScreens,
                                            ::testing::Values(Car{"taxi", "200"}, Car{"jeep", "630"},
                                                              Car{"bus", "940"})),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, hence taxi_1024x768.
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    sizeName(std::get<0>(info.param));
                         });

} // namespace
