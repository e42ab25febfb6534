#include "RoomSession.h"

#include "screens/ScreenShapes.h"

namespace {

// The glass the window frame picture leaves clear, in that picture's points (y up), and how far its white
// frame reaches past the glass on every side.
const engine::Rect kGlass{246.6f, 202.6f, 530.8f, 378.0f};
constexpr float kFrameWidth = 21;

// The window scene opened on every screen shape, its grime checked against the frame as drawn.
class WindowGrimeOnEveryShape : public RoomSession, public ::testing::WithParamInterface<size_t> {
public:
    WindowGrimeOnEveryShape() : RoomSession(kScreenShapes[GetParam()].pixels) {}

    // The frame's glass in scene space.
    static engine::Rect glassBox() {
        const engine::Node* frame = nullptr;
        for (const auto& child : window()->getChildren()) {
            if (child->pictureName() == "bg/bg_cleaning_window.png") {
                frame = child.get();
            }
        }
        EXPECT_NE(frame, nullptr);
        if (!frame) {
            return {};
        }
        const engine::Point low = frame->convertToWorldSpace(kGlass.origin);
        const engine::Point high = frame->convertToWorldSpace({kGlass.getMaxX(), kGlass.getMaxY()});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

// The grime lies over the whole glass and no further than the frame around it, and a rag passed over it
// all still cleans the window.
TEST_P(WindowGrimeOnEveryShape, CoversTheGlassAndWipesClean) {
    openCleanRoom();
    openWindow();
    ASSERT_NE(window()->getGrime(), nullptr);
    const engine::Rect glass = glassBox();
    const engine::Rect grime = pictureBox(window()->getGrime());
    const float frame = kFrameWidth * glass.size.width / kGlass.size.width;
    const float slack = 1;
    EXPECT_LE(grime.getMinX(), glass.getMinX() + slack);
    EXPECT_GE(grime.getMaxX(), glass.getMaxX() - slack);
    EXPECT_LE(grime.getMinY(), glass.getMinY() + slack);
    EXPECT_GE(grime.getMaxY(), glass.getMaxY() - slack);
    EXPECT_GE(grime.getMinX(), glass.getMinX() - frame);
    EXPECT_LE(grime.getMaxX(), glass.getMaxX() + frame);
    EXPECT_GE(grime.getMinY(), glass.getMinY() - frame);
    EXPECT_LE(grime.getMaxY(), glass.getMaxY() + frame);
    spray(WindowLayer::kSprayMovesNeeded + 1);
    wipeGrime(1);
    EXPECT_TRUE(window()->isWindowClean());
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowGrimeOnEveryShape, ::testing::Range<size_t>(0, kScreenShapes.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kScreenShapes[info.param].name);
                         });

} // namespace
