#pragma once

#include "frame/GameLayerBase.h"

#include "Director.h"
#include "base/Ref.h"

// A scene pushed over a room (the clean room, the bedroom): it holds the room to report to.
template <class Room> class RoomSideTrip : public GameLayerBase {
public:
    [[nodiscard]] Room* getOwner() const { return owner.get(); }

protected:
    void setOwner(Room* room) { owner = room; }
    // Back to the room.
    static void popToRoom() { engine::Director::getInstance()->popScene(); }

private:
    engine::RefPtr<Room> owner;
};
