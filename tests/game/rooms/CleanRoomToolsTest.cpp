/*
 * Runs two tables of cases through the cleaning room's tools. The first picks up each of the five
 * tools and follows it from the tray into the room and back, with the fingers and sounds that go
 * with it. The second brings a tool to one prop and counts the drag events until that prop's
 * finger disappears. Both depend on exact steps: a frame too many or a touch on the way to the
 * prop would change what is measured.
 */
#include "RoomSession.h"

#include <ostream>

namespace {

using Room = CleanRoomLayer;

// One tool with what its pick-up brings: the number of fingers, one for each target of its task,
// and the sound that loops while it is held. An empty sound means that the pick-up must be silent.
struct PickUp {
    const char* name;
    int tag;
    int task;
    int fingers;
    const char* sound;
};

// GoogleTest finds this function by its name and uses it in messages; without it a failed case
// would be printed as the raw bytes of the struct.
void PrintTo(const PickUp& c, std::ostream* out) {
    *out << c.name;
}

class ToolPickUp : public RoomSession, public ::testing::WithParamInterface<PickUp> {};

TEST_P(ToolPickUp, HidesTheTrayShowsTheTasksFingersAndTheReleasePutsTheToolBack) {
    const PickUp& c = GetParam();
    openCleanRoom();
    MovableItem* held = tool(c.tag);
    // Taken before the lift, as the tool must return to exactly this place in the tray's
    // container.
    const engine::Point slot = held->getPosition();
    lift(c.tag);
    EXPECT_EQ(held->getParent(), room()) << "lifted out of the tray";
    EXPECT_EQ(held->getZOrder(), 10);
    EXPECT_FALSE(room()->getTray()->isVisible());
    // An ASSERT, since the loop below uses the expected number as an index into the fingers.
    ASSERT_EQ(static_cast<int>(room()->getFingers().size()), c.fingers);
    for (int i = 0; i < c.fingers; ++i) {
        const engine::Sprite* hint = room()->getFingers()[i].get();
        EXPECT_FLOAT_EQ(hint->getScale(), 0.4f);
        EXPECT_EQ(hint->getZOrder(), 20);
        // The finger bobs up to 10 units above or below its target, so the height gets that much
        // tolerance plus a little for rounding, while x has to match.
        EXPECT_NEAR(hint->getPosition().y - room()->getHintPoint(c.task, i).y, 0, 10.01)
            << "bobbing at its target";
        EXPECT_NEAR(hint->getPosition().x, room()->getHintPoint(c.task, i).x, 0.01);
    }
    if (c.sound[0] != '\0') {
        EXPECT_EQ(countSounds(std::string("loop ") + c.sound), 1);
    } else {
        EXPECT_TRUE(soundCalls().empty());
    }
    step({100, 0});
    // Forgotten after the step and before the release, so that the list holds only what the
    // release causes: a single "stopall".
    forgetSounds();
    driver().touchUp(finger);
    // The release is spread over two frames. After the first the fingers are gone and the sound
    // has stopped; the tray and the tool are back only after the second.
    driver().runFrames(1);
    EXPECT_TRUE(room()->getFingers().empty());
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"stopall"});
    driver().runFrames(1);
    EXPECT_TRUE(room()->getTray()->isVisible()) << "the tray comes back on the next frame";
    EXPECT_EQ(held->getParent(), room()->getTray()->getContainer());
    EXPECT_EQ(held->getPosition(), slot);
    EXPECT_TRUE(held->getTouchable());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolPickUp,
    ::testing::Values(PickUp{"Duster", Room::kDusterTag, Room::kDusterTask, 7, "sound/clean.mp3"},
                      PickUp{"Vacuum", Room::kVacuumTag, Room::kVacuumTask, 3, "sound/cleaner.mp3"},
                      PickUp{"Spray", Room::kSprayTag, Room::kWindowTask, 1, ""},
                      PickUp{"Broom", Room::kBroomTag, Room::kBroomTask, 4, "sound/clean.mp3"},
                      PickUp{"Mop", Room::kMopTag, Room::kMopTask, 2, "sound/floor.mp3"}),
    [](const ::testing::TestParamInfo<PickUp>& info) { return std::string(info.param.name); });

// One prop and the tool that works on it. The index counts all targets of the task, and dust
// surfaces come first: the webs start at 4 after four patches, the papers at 1 after one.
struct Fading {
    const char* name;
    int tag;
    int task;
    int index;
    // Drag events from the first one that reaches the prop until its finger goes.
    int events;
};

void PrintTo(const Fading& c, std::ostream* out) {
    *out << c.name;
}

class PropFading : public RoomSession, public ::testing::WithParamInterface<Fading> {};

// The tool comes down beside the prop and stops just short of where it reaches it; each later move is
// one drag event on it.
TEST_P(PropFading, TakesItsNumberOfDragEventsAndThenItsFingerGoes) {
    const Fading& c = GetParam();
    openCleanRoom();
    engine::Node* prop = room()->getTarget(c.task, c.index);
    ASSERT_NE(prop, nullptr);
    const bool web = c.task == Room::kDusterTask;
    const engine::Rect reach = web ? Room::getSpiderBoudingBox(prop) : prop->boundingBox();
    // A web is approached 20 units above the lower edge of its box, other props at the height of
    // their own position.
    lift(c.tag);
    // A web's box may reach above the screen, where the duster cannot go.
    const engine::Point target(middle(reach).x, web ? reach.getMinY() + 20 : prop->getPosition().y);
    // The left web's box starts left of the screen: it is reached from the right.
    const float side = reach.getMinX() < namespaceQV::QVVisibleRect::getOriginalPoint().x + 4 ? -1.0f : 1.0f;
    const bool head = c.tag == Room::kBroomTag || c.tag == Room::kMopTag;
    // Broom and mop work with their head, so their starting point depends on the tool's width: at
    // 100 units wide and side 1 it lies 50 + 2 = 52 left of the prop. The other tools start 2
    // units outside the box.
    const float outsideX =
        head ? prop->getPosition().x - side * (tool(c.tag)->getContentSize().width * 0.5f + 2)
             : (side > 0 ? reach.getMinX() - 2 : reach.getMaxX() + 2);
    // Over the top of its box first, so the way there never crosses it.
    const float above =
        std::min(reach.getMaxY() + 10, namespaceQV::QVVisibleRect::getPointOfSceneLeftUp().y - 5);
    workAt(c.tag, {outsideX, above});
    workAt(c.tag, {outsideX, target.y});
    // An earlier contact would already have used up drag events and made the count below too
    // small, so the test stops here if the prop has changed.
    ASSERT_EQ(prop->getOpacity(), 255) << "untouched on the way";
    ASSERT_FLOAT_EQ(prop->getScale(), 1.0f);
    // Well inside, so that the finger's whole pixels never take it out again.
    step({side * 6, 0});
    // Starts at 1 because the step just made is the first event to reach the prop; an expected 47
    // therefore means 46 turns of the loop.
    int events = 1;
    while (room()->getFingers()[c.index]->getScale() != 0 && events < 200) {
        // Moves one unit back and forth, so that every step is a new drag event while the tool
        // stays practically in place. The limit of 200 ends the loop if the finger never goes.
        step({events % 2 == 0 ? 1.0f : -1.0f, 0});
        ++events;
    }
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(room()->isTargetDone(c.task, c.index));
    release();
}

INSTANTIATE_TEST_SUITE_P(Props, PropFading,
                         ::testing::Values(Fading{"TopWeb", Room::kDusterTag, Room::kDusterTask, 4, 47},
                                           Fading{"LeftWeb", Room::kDusterTag, Room::kDusterTask, 5, 47},
                                           Fading{"RightWeb", Room::kDusterTag, Room::kDusterTask, 6, 47},
                                           Fading{"HeapV0", Room::kVacuumTag, Room::kVacuumTask, 0, 47},
                                           Fading{"HeapV1", Room::kVacuumTag, Room::kVacuumTask, 1, 47},
                                           Fading{"HeapV2", Room::kVacuumTag, Room::kVacuumTask, 2, 47},
                                           Fading{"PaperB1", Room::kBroomTag, Room::kBroomTask, 1, 46},
                                           Fading{"PaperB2", Room::kBroomTag, Room::kBroomTask, 2, 46},
                                           Fading{"PaperB3", Room::kBroomTag, Room::kBroomTask, 3, 46},
                                           Fading{"PuddleM0", Room::kMopTag, Room::kMopTask, 0, 47},
                                           Fading{"PuddleM1", Room::kMopTag, Room::kMopTask, 1, 47}),
                         [](const ::testing::TestParamInfo<Fading>& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
