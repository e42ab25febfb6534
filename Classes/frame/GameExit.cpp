/*
 * Ends analytics before the game stops; in kiosk mode a quit request is always refused and only
 * tries to open the gate.
 */
#include "frame/GameExit.h"

#include "Director.h"
#include "frame/GrownUpGate.h"
#include "utils/QVSystemFunction.h"

bool GameExit::throughTheGate() {
    return GrownUpGate::open([] {
        QVSystemFunction::endAnalytics();
        engine::Director::getInstance()->end();
    });
}

bool GameExit::quitRequested() {
    if (!kiosk_) {
        QVSystemFunction::endAnalytics();
        return true;
    }
    throughTheGate();
    return false;
}
