#pragma once

#include "base/Geometry.h"

#include <string>

// One entry of the pet list or the seed list.
struct NamedItem {
    std::string name;
};

// One piece of laundry of the drying line.
struct DryClothe {
    std::string itemName;
    engine::Point leftPoint;
    engine::Point rightPoint;
};

// The place of one wall picture.
struct DeltaPositioin {
    engine::Point deltaPoint;
    float deltaRoate = 0;
};

// The two places of one toy to sort: on the floor and in its box.
struct ToyPosition {
    engine::Point pos1;
    engine::Point pos2;
};

// One car of the garage and the race.
struct CarItemType {
    std::string item;
    engine::Point wheel1;
    engine::Point wheel2;
    engine::Point centerPos;
};
