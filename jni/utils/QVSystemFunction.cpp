/*
 * Forwards each of the game's requests to whichever HostServices object is current at the moment
 * of the call, keeping nothing between calls.
 */
#include "utils/QVSystemFunction.h"

#include "base/Log.h"
#include "utils/HostServices.h"

void QVSystemFunction::showNewsBlast() {
    engine::log("virtual void QVSystemFunction::showNewsBlast()");
    HostServices::current().doNewsBlast();
}

void QVSystemFunction::showMoreGame() {
    HostServices::current().showMoreGame();
}

void QVSystemFunction::endAnalytics() {
    engine::log("void QVSystemFunction::endAnalytics()");
    HostServices::current().endAnalytics();
}
