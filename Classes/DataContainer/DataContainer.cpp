/*
 * Fills the lists of pets, laundry, picture places, toys and cars from JSON assets and answers
 * lookups by index. The loaders share one template that appends a record per entry, so a second
 * loadDatas() doubles the lists unless clear() runs first. sortTypes() works on the loaded picture
 * places and so must come after loading.
 */
#include "DataContainer/DataContainer.h"

#include "DataContainer/CatalogueReader.h"
#include "base/Log.h"
#include "platform/WallClock.h"

#include <algorithm>
#include <cstdlib>

using catalogue::Entry;

namespace {

// The builtins rather than std::source_location, which needs a compiler builtin clang 14 lacks.
void reportAssert(const char* message, const char* file = __builtin_FILE(),
                  const char* function = __builtin_FUNCTION(), unsigned line = __builtin_LINE()) {
    // The default arguments are evaluated where the function is called, so the log names the
    // caller. Nothing stops here; the caller goes on to return an empty value.
    engine::log("Assert failed: %s", message);
    engine::log("error: %s, %s, line %u", file, function, line);
}

// Appends one record per entry of the file and logs the count, unless the text was not JSON.
template <class Record, class Read>
void loadList(const char* assetName, const char* countLine, std::vector<Record>& list, Read read) {
    const std::optional<bool> parsed =
        catalogue::forEachEntry(assetName, [&](const Entry& entry) { list.push_back(read(entry)); });
    // Tests whether there is a result, not whether it is true: a missing file gives false and
    // still logs a count. The count is the whole list's, earlier loads included.
    if (parsed) {
        engine::log(countLine, static_cast<int>(list.size()));
    }
}

// A missing point becomes (0, 0) and the toy stays in the list, so later toys keep their indexes.
ToyPosition readToy(const Entry& entry) {
    return {catalogue::pointMember(entry, "pos1"), catalogue::pointMember(entry, "pos2")};
}

} // namespace

void DataContainer::loadDatas() {
    for (const char* seed : {"blueberry", "rose", "tomato"}) {
        seeds_.push_back({seed});
    }
    loadBabys();
    loadDryClothes();
    loadDeltaFiles();
    loadblocksData();
    loadcarsData();
    loaddollsData();
    loadallcarsDatas();
}

void DataContainer::loadBabys() {
    loadList("datas/babys.json", "the babys counts is %d", pets_,
             [](const Entry& e) { return NamedItem{catalogue::stringMember(e, "item").value_or("")}; });
}

void DataContainer::loadDryClothes() {
    loadList("datas/dryclothes.json", "the dryclothes counts is %d", dryClothes_, [](const Entry& e) {
        return DryClothe{catalogue::stringMember(e, "itemName").value_or(""),
                         catalogue::pointMember(e, "leftPoint"), catalogue::pointMember(e, "rightPoint")};
    });
}

void DataContainer::loadDeltaFiles() {
    loadList("datas/murals.json", "the delta types counts is %d", pictures_, [](const Entry& e) {
        return DeltaPositioin{catalogue::pointMember(e, "deltaPoint"),
                              catalogue::numberMember(e, "deltaRoate").value_or(0)};
    });
}

void DataContainer::loadblocksData() {
    loadList("datas/blocks.json", "the blocks counts is %d", blocks_, readToy);
}

// Logs the same words as loadallcarsDatas(); during loadDatas() the first of the two lines is this
// one.
void DataContainer::loadcarsData() {
    loadList("datas/cars.json", "the cars counts is %d", toyCars_, readToy);
}

void DataContainer::loaddollsData() {
    loadList("datas/dolls.json", "the dolls counts is %d", dolls_, readToy);
}

void DataContainer::loadallcarsDatas() {
    loadList("datas/carsdata.json", "the cars counts is %d", cars_, [](const Entry& e) {
        return CarItemType{catalogue::stringMember(e, "item").value_or(""),
                           catalogue::pointMember(e, "wheel1"), catalogue::pointMember(e, "wheel2"),
                           catalogue::pointMember(e, "centerPos")};
    });
}

std::string DataContainer::getBabyByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pets_.size()) {
        reportAssert("查找的baby index必须比baby size要小");
        return {};
    }
    return pets_[static_cast<size_t>(index)].name;
}

DeltaPositioin DataContainer::getdeltaTypeAt(int index) const {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= pictures_.size()) {
        reportAssert("index 超出了范围，请检测");
        return {};
    }
    return pictures_[static_cast<size_t>(index)];
}

void DataContainer::sortTypes() {
    // Restarts the process-wide generator behind lrand48(); the same second and the same starting
    // order give the same result.
    srand48(static_cast<long>(engine::wallClockNow()));
    std::vector<DeltaPositioin> result;
    for (int n = 3; n >= 1; --n) {
        // Fewer than three places: draw only among those there are.
        const int available = std::min(n, static_cast<int>(pictures_.size()));
        if (available == 0) {
            break;
        }
        // Draws from the first n places left: with A, B, C, D and draws 1, 1, 0 the result is B,
        // C, A. D lies past the first three and is dropped with the old list.
        const auto i = static_cast<size_t>(lrand48() % available);
        result.push_back(pictures_[i]);
        pictures_.erase(pictures_.begin() + static_cast<long>(i));
    }
    pictures_ = std::move(result);
}

// Assigning a fresh container resets the members without naming them, so a new list needs no line
// here.
void DataContainer::clear() {
    *this = DataContainer();
}
