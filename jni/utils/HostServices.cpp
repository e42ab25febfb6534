/*
 * Sends requests through one replaceable pointer, read at each call to current(), so an install
 * counts from the next call.
 */
#include "utils/HostServices.h"

#include "utils/DesktopHostServices.h"

namespace {
HostServices* installedBinding = nullptr;
}

HostServices& HostServices::current() {
    static DesktopHostServices desktop;
    return installedBinding ? *installedBinding : desktop;
}

void HostServices::install(HostServices* binding) {
    installedBinding = binding;
}
