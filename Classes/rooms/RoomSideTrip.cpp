/*
 * Pops the running scene, so the room underneath shows again.
 */
#include "rooms/RoomSideTrip.h"

#include "Director.h"

void RoomSideTrip::popToRoom() {
    engine::Director::getInstance()->popScene();
}
