#pragma once

#include "frame/GameLayerBase.h"
#include "rooms/CleanRoomLayer.h"

#include "base/Ref.h"

// A scene pushed over the clean room: it holds the room to report to, and leaving for the main menu
// takes the room off the scene stack too, so nothing of it stays alive beneath the menu.
class RoomSideTrip : public GameLayerBase {
public:
    void onClickTheconfirmButton(bool confirmed) override;
    [[nodiscard]] CleanRoomLayer* getOwner() const { return owner.get(); }

protected:
    void setOwner(CleanRoomLayer* room) { owner = room; }
    // Back to the clean room.
    static void popToRoom();

private:
    engine::RefPtr<CleanRoomLayer> owner;
};
