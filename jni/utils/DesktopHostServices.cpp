/*
 * Answers each host request with a log line, so the game can make the same calls on a desktop.
 */
#include "utils/DesktopHostServices.h"

#include "base/Log.h"

void DesktopHostServices::doNewsBlast() {
    engine::log("host services: no host app, no news pop-up to show");
}

void DesktopHostServices::showMoreGame() {
    engine::log("host services: no host app, no more-games page to show");
}

void DesktopHostServices::endAnalytics() {
    engine::log("host services: no host app to tell that play has ended");
}
