// The catalogue files: the first byte picks the file, the rest is its text, read by the game's own loader.
#include "DataContainer/CatalogueReader.h"
#include "DataContainer/DataContainer.h"
#include "ParseVerdict.h"
#include "ScratchFolder.h"

#include <cmath>
#include <string_view>

namespace {

struct Catalogue {
    const char* file;
    void (DataContainer::*load)();
    // The entries the file gave: a file that gives some was read as a catalogue.
    size_t (*entries)(const DataContainer&);
};

constexpr Catalogue kCatalogues[] = {
    {"datas/babys.json", &DataContainer::loadBabys, [](const DataContainer& c) { return c.getBabyCount(); }},
    {"datas/dryclothes.json", &DataContainer::loadDryClothes,
     [](const DataContainer& c) { return c.getallDryClothes().size(); }},
    {"datas/murals.json", &DataContainer::loadDeltaFiles,
     [](const DataContainer& c) { return c.getDeltaTypeCount(); }},
    {"datas/blocks.json", &DataContainer::loadblocksData,
     [](const DataContainer& c) { return c.getBlocks().size(); }},
    {"datas/cars.json", &DataContainer::loadcarsData,
     [](const DataContainer& c) { return c.getCars().size(); }},
    {"datas/dolls.json", &DataContainer::loaddollsData,
     [](const DataContainer& c) { return c.getDolls().size(); }},
    {"datas/carsdata.json", &DataContainer::loadallcarsDatas,
     [](const DataContainer& c) { return c.getallCars().size(); }},
};

// A point read from text is (0, 0) or two finite numbers.
void checkPoint(engine::Point point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkPoint(catalogue::parsePoint(text));
    const Catalogue& picked = kCatalogues[data[0] % std::size(kCatalogues)];
    ScratchFolder::get().write(picked.file, data + 1, size - 1);
    DataContainer& container = *DataContainer::getInstance();
    container.clear();
    (container.*picked.load)();
    if (picked.entries(container) > 0) {
        noteInputParsed();
    }
    // What the scenes ask of the lists, including the indexes just outside them.
    const int pets = static_cast<int>(container.getBabyCount());
    for (int index = -1; index <= pets; ++index) {
        (void)container.getBabyByIndex(index);
    }
    container.sortTypes();
    for (int index = -1; index <= 3; ++index) {
        checkPoint(container.getdeltaTypeAt(index).deltaPoint);
    }
    for (const DryClothe& clothe : container.getallDryClothes()) {
        checkPoint(clothe.leftPoint);
        checkPoint(clothe.rightPoint);
    }
    for (const CarItemType& car : container.getallCars()) {
        checkPoint(car.wheel1);
        checkPoint(car.centerPos);
    }
    return 0;
}
