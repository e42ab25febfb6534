#pragma once

#include "base/Geometry.h"

#include <string>

// A harness script written for any screen size names its points as the game places its nodes: D(x,y) a point
// of the 1024 x 768 design area, L(x,y) and R(x,y) the same with x kept from the screen's left or right edge,
// B(x,y) a point of a full-screen background picture (1024 x 768, y up), which the game scales to cover the
// screen. The script with those points written as the scene points of the screen.
[[nodiscard]] std::string placeScriptPoints(const std::string& text, engine::Size screen);
