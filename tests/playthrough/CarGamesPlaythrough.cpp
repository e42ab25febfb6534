#include "DumpCounts.h"
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

struct Car {
    const char* name;
    // Where the row shows the car's button on a 1024 x 768 screen.
    const char* buttonX;
};
void PrintTo(const Car& car, std::ostream* out) {
    *out << car.name;
}

class CarGamesScript : public ::testing::TestWithParam<Car> {};

TEST_P(CarGamesScript, FromLaunchThroughTheWashAndTheRaceToTheOverlay) {
    const std::string car = GetParam().name;
    const ScriptRun run("pethouse-cars-playthrough-" + car, "cars.txt", {1024, 768},
                        {{"CARX", GetParam().buttonX}});
    ASSERT_EQ(run.exitStatus(), 0) << run.output();

    EXPECT_EQ(typed(run.scene("1-select.json"), "SelectCar"), 1);
    for (const char* each : {"taxi", "jeep", "bus"}) {
        EXPECT_EQ(
            showing(run.scene("1-select.json"), std::string("washing_cars/select_cars/") + each + ".png"), 2)
            << each << ": a button's normal and pressed picture";
    }
    EXPECT_EQ(showing(run.scene("2-drive-off.json"), "washing_cars/select_cars/" + car + ".png"), 3)
        << "the chosen car's copy drives off over its faded button";
    const json door = run.scene("3-door.json");
    EXPECT_EQ(typed(door, "WashCar"), 1);
    EXPECT_EQ(showing(door, "washing_cars/garage/door.png"), 1);
    EXPECT_EQ(tagged(door, 6111), 1) << "the strap";
    const json oil = run.scene("4-oil.json");
    EXPECT_EQ(showing(oil, "washing_cars/garage/door.png"), 0) << "the door went up";
    EXPECT_EQ(tagged(oil, 6112), 1) << "the nozzle";
    EXPECT_EQ(typed(oil, "ScrollMenu"), 1) << "the step bar";
    EXPECT_EQ(tagged(run.scene("6-pump.json"), 6114), 1);
    EXPECT_EQ(showing(run.scene("8-pumped.json"), "washing_cars/garage/wheel/" + car + "_4.png"), 2);
    EXPECT_EQ(showing(run.scene("10-foam.json"), "washing_cars/garage/foam_1.png"), 1);
    EXPECT_EQ(showing(run.scene("11-wiped.json"), "washing_cars/garage/dirty_" + car + ".png"), 0);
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

INSTANTIATE_TEST_SUITE_P(EveryCar, CarGamesScript,
                         ::testing::Values(Car{"taxi", "200"}, Car{"jeep", "630"}, Car{"bus", "940"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
