#include "RoomSession.h"

#include "support/ResizedAndBack.h"

namespace {

using Room = CleanRoomLayer;

class ResizeMidWipe : public RoomSession {};

// Half the grime wiped, the window resized with the rag still held: the wiped half stays wiped, and wiping
// only the other half afterwards makes the window clean.
TEST_F(ResizeMidWipe, TheWindowKeepsWhatTheRagWiped) {
    openCleanRoom();
    openWindow();
    spray(WindowLayer::kSprayMovesNeeded + 1);
    wipeGrime(0.5f, [this] { expectResizesKeep(driver(), *window()->getGrime(), session->dataDir()); });
    ASSERT_FALSE(window()->isWindowClean());
    wipeGrime(1, {}, 0.5f);
    EXPECT_TRUE(window()->isWindowClean());
}

// The top half of a dust patch wiped, the window resized with the duster still held: once the bottom half
// is wiped too, the duster's release marks the patch clean.
TEST_F(ResizeMidWipe, TheRoomsDustKeepsWhatTheDusterWiped) {
    openCleanRoom();
    lift(Room::kDusterTag);
    const int patch = 1;
    DaubSprite* dust = room()->getDustSurfaces()[patch];
    const engine::Rect box = pictureBox(dust);
    const float half = box.size.height / 2;
    wipeBox(Room::kDusterTag, {box.getMinX(), box.getMidY(), box.size.width, half});
    expectResizesKeep(driver(), *dust, session->dataDir());
    wipeBox(Room::kDusterTag, {box.getMinX(), box.getMinY() - 10, box.size.width, half});
    release();
    EXPECT_TRUE(dust->getDoneMark());
}

} // namespace
