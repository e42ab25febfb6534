#pragma once

#include "base/Geometry.h"

#include <array>

// The screen shapes every scene is checked on: 4:3 tablet, 16:9, 20:9 phone, 5:4 and a small 5:3 phone.
struct ScreenShape {
    const char* name;
    engine::Size pixels;
};

inline constexpr std::array<ScreenShape, 5> kScreenShapes = {{{"FourByThree", {2048, 1536}},
                                                              {"SixteenByNine", {1920, 1080}},
                                                              {"TwentyByNine", {2400, 1080}},
                                                              {"FiveByFour", {1280, 1024}},
                                                              {"SmallPhone", {800, 480}}}};
