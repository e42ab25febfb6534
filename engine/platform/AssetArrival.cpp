/*
 * Keeps one flag for the whole process, false until someone sets it.
 */
#include "platform/AssetArrival.h"

namespace engine {

namespace {
bool pending = false;
} // namespace

bool assetsPending() {
    return pending;
}

void setAssetsPending(bool value) {
    pending = value;
}

} // namespace engine
