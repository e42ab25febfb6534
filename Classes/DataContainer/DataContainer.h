#pragma once

#include "DataContainer/CatalogueRecords.h"
#include "SingleTon.h"

#include <string>
#include <vector>

// The game's content lists, read once at launch from the catalogue files in "datas/".
class DataContainer : public SingleTon<DataContainer> {
public:
    // Fills the seeds, then reads every catalogue file; each call appends again.
    void loadDatas();
    void loadBabys();
    void loadDryClothes();
    void loadDeltaFiles();
    void loadblocksData();
    void loadcarsData();
    void loaddollsData();
    void loadallcarsDatas();

    [[nodiscard]] std::vector<NamedItem> getAllSeed() const { return seeds_; }
    // The pet's name; an index past the list is reported and gives an empty name.
    [[nodiscard]] std::string getBabyByIndex(int index) const;
    [[nodiscard]] size_t getBabyCount() const { return pets_.size(); }
    [[nodiscard]] std::vector<DryClothe> getallDryClothes() const { return dryClothes_; }
    // Picture place 0, 1 or 2; any other index is reported and gives a place at (0, 0).
    [[nodiscard]] DeltaPositioin getdeltaTypeAt(int index) const;
    [[nodiscard]] size_t getDeltaTypeCount() const { return pictures_.size(); }
    [[nodiscard]] std::vector<ToyPosition> getBlocks() const { return blocks_; }
    [[nodiscard]] std::vector<ToyPosition> getCars() const { return toyCars_; }
    [[nodiscard]] std::vector<ToyPosition> getDolls() const { return dolls_; }
    [[nodiscard]] std::vector<CarItemType> getallCars() const { return cars_; }

    // A new random order of the picture places, seeded with the wall clock's whole seconds.
    void sortTypes();

    // Empties every list (tests load different files into the one container).
    void clear();

private:
    std::vector<NamedItem> seeds_;
    std::vector<NamedItem> pets_;
    std::vector<DryClothe> dryClothes_;
    std::vector<DeltaPositioin> pictures_;
    std::vector<ToyPosition> blocks_;
    std::vector<ToyPosition> toyCars_;
    std::vector<ToyPosition> dolls_;
    std::vector<CarItemType> cars_;
};
