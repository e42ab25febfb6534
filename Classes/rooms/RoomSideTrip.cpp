#include "rooms/RoomSideTrip.h"

#include "Director.h"

void RoomSideTrip::onClickTheconfirmButton(bool confirmed) {
    if (confirmed && engine::Director::getInstance()->getSceneCount() > 1) {
        // The main menu then replaces the room, the scene beneath this one, instead of this one alone.
        popToRoom();
    }
    GameLayerBase::onClickTheconfirmButton(confirmed);
}

void RoomSideTrip::popToRoom() {
    engine::Director::getInstance()->popScene();
}
