#pragma once

#include "frame/GameLayerBase.h"
#include "rooms/CleanRoomLayer.h"

#include "base/Ref.h"

// A scene pushed over the clean room: it holds the room to report to.
class RoomSideTrip : public GameLayerBase {
public:
    [[nodiscard]] CleanRoomLayer* getOwner() const { return owner.get(); }

protected:
    void setOwner(CleanRoomLayer* room) { owner = room; }
    // Back to the clean room.
    static void popToRoom();

private:
    engine::RefPtr<CleanRoomLayer> owner;
};
