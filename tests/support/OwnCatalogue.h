#pragma once

#include "DataContainer/DataContainer.h"
#include "support/TempAssets.h"

#include <filesystem>
#include <string>

// The whole catalogue read again, as at launch, from copies of the built catalogue files with one file of
// the test's own in their place; the pictures and sounds stay those of the built assets.
class OwnCatalogue {
public:
    OwnCatalogue(const std::string& catalogueFile, const std::string& text) {
        namespace fs = std::filesystem;
        const TempAssets catalogueOnly;
        fs::copy(fs::path(PETHOUSE_ASSET_DIR) / "datas", catalogueOnly.root() / "datas");
        catalogueOnly.writeText("datas/" + catalogueFile, text);
        DataContainer::getInstance()->clear();
        DataContainer::getInstance()->loadDatas();
    }
};
