#pragma once

#include "frame/GrownUpGate.h"
#include "harness/HeadlessDriver.h"
#include "scene/Sprite.h"
#include "support/GameSession.h"

// Taps the open grown-up gate's answer as a grown-up reads it; false when no gate is open.
inline bool answerGrownUpGate(engine::HeadlessDriver& driver) {
    const GrownUpGate* gate = GrownUpGate::current();
    if (!gate) {
        return false;
    }
    for (const char digit : gate->answerKeys()) {
        driver.tap(centreOf(gate->key(digit - '0')));
    }
    return true;
}
