#include "ItemFixture.h"

#include "items/ClipLayer.h"
#include "items/DragItemLayer.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"
#include "utils/QVVisibleRect.h"

#include "scene/Sprite.h"

#include <algorithm>
#include <memory>
#include <ostream>

using engine::Point;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {

Point centreOf(const engine::Node& node) {
    const Rect box = node.worldBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

void expectNear(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The way the activities use a tray, in small: a tray of scaled items at the visible origin with its frame in
// the default place; a picked item is lifted out onto the scene at the same place on screen, a released one
// goes back into the tray (the clean room's tools, the drying game's clothes).
class TrayScenario : public ItemFixture {
protected:
    using Dir = DragItemLayer::Direction;
    static constexpr Dir kRow = DragItemLayer::kDirectionHorizontal;
    static constexpr Dir kColumn = DragItemLayer::kDirectionVertical;

    void TearDown() override {
        fitScreen({1024, 768});
        ItemFixture::TearDown();
    }

    // The launch's order: the view learns the frame, the layout is fitted, the view takes the real size.
    static void fitScreen(Size frame) {
        engine::View& view = director()->getView();
        view.setFrameSize(frame);
        QVVisibleRect::setupVisibleRect(frame, {1024, 768});
        view.setDesignResolutionSize(QVVisibleRect::getRealDesignSize());
    }

    DragItemLayer* makeTray(Dir direction, float itemScale = 1, int itemCount = 5) {
        DragItemLayer::ItemArray items;
        for (int i = 0; i < itemCount; ++i) {
            RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(80, 60));
            item->setTag(i);
            item->setScale(itemScale);
            item->setMovableItemDelegate(&owner);
            item->setTouchable(true);
            items.push_back(item);
        }
        const bool row = direction == kRow;
        const std::string frame =
            writePicture(row ? "row.png" : "column.png", row ? 400 : 110, row ? 110 : 400);
        RefPtr<DragItemLayer> made = DragItemLayer::createWithArray(direction, &items);
        made->setFrame(frame.c_str(), 20, 20, {0, 0});
        made->setPosition(QVVisibleRect::getOriginalPoint());
        scene->addChild(made, 8);
        tray = made;
        owner.onBegan = [this](ItemBase* item) { liftOut(item); };
        owner.onBack = [this](MovableItem* item) { putBack(item); };
        return tray;
    }

    void liftOut(ItemBase* item) {
        if (item->getParent() != tray->getContainer()) {
            return;
        }
        RefPtr<ItemBase> hold(item);
        item->setStartPos(item->getPosition());
        const Point onScreen = tray->convertToWorld(item->getPosition());
        item->removeFromParent(false);
        item->setPosition(onScreen);
        scene->addChild(item, 10);
    }
    void putBack(ItemBase* item) {
        RefPtr<ItemBase> hold(item);
        item->removeFromParent(false);
        tray->addItemtoContainer(item);
    }

    [[nodiscard]] ItemBase* item(int k) const { return tray->getItems()[static_cast<size_t>(k)].get(); }
    [[nodiscard]] Rect clipOnScreen() const { return tray->getClip()->worldBoundingBox(); }
    [[nodiscard]] static Rect visible() {
        return {QVVisibleRect::getOriginalPoint(), QVVisibleRect::getGlvisibleSize()};
    }
    // Twelve points across the tray: out of a row upwards, out of a column to the right.
    [[nodiscard]] static Point pullOut(Dir direction) {
        return direction == kRow ? Point(0, 12) : Point(12, 0);
    }
    [[nodiscard]] static Point along(Dir direction) {
        return direction == kRow ? Point(-40, 0) : Point(0, -40);
    }
    [[nodiscard]] int began(int tag) const {
        return static_cast<int>(
            std::count(journal.begin(), journal.end(), "scene began " + std::to_string(tag)));
    }

    RecordingDelegate owner{"scene", journal};
    DragItemLayer* tray = nullptr;
};

TEST_F(TrayScenario, AColumnsToolIsLiftedOutFollowsTheFingerAndGoesBackToItsPlace) {
    makeTray(kColumn);
    const Point start = centreOf(*item(1));
    for (int time = 1; time <= 2; ++time) {
        RefPtr<engine::Touch> touch = down(start);
        move(touch, start + pullOut(kColumn));
        ASSERT_EQ(item(1)->getParent(), scene.get()) << "pick " << time;
        expectNear(centreOf(*item(1)), start, "lifted where it was on screen");
        move(touch, touch->getLocation() + Point(200, 50));
        expectNear(centreOf(*item(1)), start + Point(200, 50), "follows the finger");
        up(touch);
        ASSERT_EQ(item(1)->getParent(), tray->getContainer());
        expectNear(centreOf(*item(1)), start, "back in its place");
        EXPECT_EQ(began(1), time);
    }
    // Back in the tray it scrolls with the others.
    const Point before = centreOf(*item(1));
    RefPtr<engine::Touch> scroll = down(centreOf(*item(2)));
    move(scroll, scroll->getLocation() + along(kColumn));
    move(scroll, scroll->getLocation() + Point(0, -10));
    up(scroll);
    EXPECT_EQ(centreOf(*item(1)).y, before.y - 50);
    EXPECT_EQ(began(2), 0);
}

struct WideTray {
    const char* name;
    Size frame;
    DragItemLayer::Direction direction;
};

void PrintTo(const WideTray& tray, std::ostream* os) {
    *os << tray.name;
}

class WideScreenTray : public TrayScenario, public testing::WithParamInterface<WideTray> {};

// On screens wider than 4:3 the visible area starts above the scene's origin: the tray, laid out from there,
// stays on screen, and each scaled item a finger finds there is the one that comes out, where it was.
TEST_P(WideScreenTray, ScaledItemsComeOutFromUnderTheFingerOnScreen) {
    fitScreen(GetParam().frame);
    ASSERT_GT(QVVisibleRect::getOriginalPoint().y, 0);
    const Dir direction = GetParam().direction;
    makeTray(direction, 0.8f);
    const Rect clip = clipOnScreen();
    EXPECT_TRUE(visible().intersectsRect(clip));
    EXPECT_GE(clip.getMinY(), visible().getMinY());
    EXPECT_LE(clip.getMaxY(), visible().getMaxY());
    int lifted = 0;
    for (int k = 0; k < 5; ++k) {
        const Point start = centreOf(*item(k));
        if (!clip.containsPoint(start)) {
            continue;
        }
        RefPtr<engine::Touch> touch = down(start);
        move(touch, start + pullOut(direction));
        EXPECT_EQ(began(k), 1) << "item " << k;
        EXPECT_EQ(item(k)->getParent(), scene.get()) << "item " << k;
        expectNear(centreOf(*item(k)), start, "item " + std::to_string(k) + " lifted in place");
        up(touch);
        expectNear(centreOf(*item(k)), start, "item " + std::to_string(k) + " put back in place");
        ++lifted;
    }
    EXPECT_GE(lifted, 2);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.starts_with("scene began"); }),
              lifted);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WideScreenTray,
    testing::Values(WideTray{"Row16by10", {1920, 1200}, DragItemLayer::kDirectionHorizontal},
                    WideTray{"Row16by9", {1920, 1080}, DragItemLayer::kDirectionHorizontal},
                    WideTray{"Column16by10", {1920, 1200}, DragItemLayer::kDirectionVertical},
                    WideTray{"Column16by9", {1920, 1080}, DragItemLayer::kDirectionVertical}),
    [](const testing::TestParamInfo<WideTray>& info) { return std::string(info.param.name); });

// A side trip pushed over the scene and popped again: while it covers the scene nothing of the tray hears a
// touch; afterwards the tray and its items answer as before, each registered once.
TEST_F(TrayScenario, TrayAndItemsAnswerAgainOnceAPushedSceneIsPopped) {
    makeTray(kRow);
    const Point start = centreOf(*item(1));
    RefPtr<engine::Scene> trip = engine::Scene::create();
    ClaimingHandler tripHandler;
    director()->pushScene(trip);
    frames(2);
    dispatcher().addTargetedDelegate(&tripHandler, 0, true);
    EXPECT_FALSE(dispatcher().hasDelegate(tray));
    up(down(start));
    EXPECT_EQ(tripHandler.began, 1);
    dispatcher().removeDelegate(&tripHandler);
    director()->popScene();
    frames(2);
    ASSERT_EQ(director()->getRunningScene(), scene.get());
    EXPECT_TRUE(dispatcher().hasDelegate(tray));
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(dispatcher().hasDelegate(item(k))) << "item " << k;
    }
    RefPtr<engine::Touch> scroll = down(start);
    move(scroll, start + along(kRow));
    up(scroll);
    EXPECT_EQ(tray->getContentOffset().x, 40);
    frames(30);
    RefPtr<engine::Touch> pick = down(centreOf(*item(1)));
    move(pick, pick->getLocation() + pullOut(kRow));
    EXPECT_EQ(began(1), 1);
    EXPECT_EQ(item(1)->getParent(), scene.get());
    up(pick);
}

// The system takes a held touch away (a call comes in): the item reports its release as on a lift.
TEST_F(TrayScenario, ACancelledTouchReleasesTheHeldItemAndTheTrayScrollsBack) {
    makeTray(kRow);
    const Point start = centreOf(*item(1));
    RefPtr<engine::Touch> touch = down(start);
    move(touch, start + pullOut(kRow));
    move(touch, touch->getLocation() + Point(0, 100));
    dispatcher().touchCancelled(touch);
    EXPECT_EQ(journal.back(), "scene back 1");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "scene cancel 1"), journal.end());
    EXPECT_EQ(item(1)->getParent(), tray->getContainer());
    expectNear(centreOf(*item(1)), start, "put back after the cancel");

    RefPtr<engine::Touch> scroll = down(centreOf(*item(0)));
    move(scroll, scroll->getLocation() + Point(40, 0));
    dispatcher().touchCancelled(scroll);
    frames(20);
    EXPECT_NEAR(tray->getContentOffset().x, 0, 0.01f) << "scrolled past the start, it glides back";

    RefPtr<engine::Touch> again = down(centreOf(*item(1)));
    move(again, again->getLocation() + pullOut(kRow));
    EXPECT_EQ(began(1), 2);
    up(again);
}

// Two fingers, two props: each goes where its own finger takes it and reports its own release.
TEST_F(TrayScenario, TwoItemsDraggedAtOnceEachFollowTheirOwnFinger) {
    makeTray(kRow);
    const Point firstAt = centreOf(*item(0));
    const Point secondAt = centreOf(*item(2));
    RefPtr<engine::Touch> first = down(firstAt);
    RefPtr<engine::Touch> second = down(secondAt);
    move(first, firstAt + pullOut(kRow));
    move(second, secondAt + pullOut(kRow));
    ASSERT_EQ(began(0), 1);
    ASSERT_EQ(began(2), 1);
    for (int step = 1; step <= 10; ++step) {
        move(first, first->getLocation() + Point(-5, 20));
        move(second, second->getLocation() + Point(5, 30));
    }
    expectNear(centreOf(*item(0)), firstAt + Point(-50, 200), "first item");
    expectNear(centreOf(*item(2)), secondAt + Point(50, 300), "second item");
    up(second);
    EXPECT_EQ(journal.back(), "scene back 2");
    move(first, first->getLocation() + Point(0, 10));
    expectNear(centreOf(*item(0)), firstAt + Point(-50, 210), "first item after the second is let go");
    up(first);
    EXPECT_EQ(journal.back(), "scene back 0");
}

// A second finger on a prop that one finger holds takes it over: the prop follows one finger, not the sum of
// both, and is released once (a finger whose lift was lost on a trip away must not keep it for ever).
TEST_F(TrayScenario, ASecondFingerOnAHeldItemTakesItOver) {
    RefPtr<MovableItem> prop = addItem({500, 400}, 7, &owner);
    RefPtr<engine::Touch> first = down({520, 400});
    move(first, {540, 400});
    RefPtr<engine::Touch> second = down({550, 410});
    move(first, {580, 400});
    move(second, {550, 300});
    EXPECT_EQ(prop->getPosition(), Point(520, 290));
    up(first);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "scene back 7"), 0);
    up(second);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "scene back 7"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "scene began 7"), 2);
}

// A paintable surface inside a moved and scaled parent: a stroke clears what lies under the finger on
// screen, without gaps, and the count keeps up.
TEST_F(TrayScenario, ACanvasInAMovedAndScaledParentIsWipedUnderTheFinger) {
    for (float parentScale : {0.2f, 0.5f, 2.0f, 5.0f}) {
        RefPtr<engine::Sprite> brush = engine::Sprite::createWithTexture(
            engine::Texture::createWithPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255).data()));
        auto painter = std::make_unique<Scribble>(brush);
        painter->setBrushShader();
        painter->setTargetSolid(true);
        painter->setTargetAlphaTestValue(0);
        painter->setBrushType(kScribbleBrushErase);
        RefPtr<engine::Sprite> dirt = engine::Sprite::createWithTexture(
            engine::Texture::createWithPixels(300, 300, std::vector<uint8_t>(300 * 300 * 4, 200).data()));
        RefPtr<DaubSprite> canvas = DaubSprite::create(painter.get(), dirt);
        canvas->show();
        RefPtr<engine::Node> parent = engine::Node::create();
        parent->setPosition(300, 250);
        parent->setScale(parentScale);
        parent->addChild(canvas);
        canvas->setPosition(40, 20);
        scene->addChild(parent);
        const Point middle = parent->convertToWorldSpace({40, 20});
        // Across the middle of the canvas on screen, a third of its width on screen.
        const float reach = 50 * parentScale;
        const Point from = middle - Point(reach, 0);
        const Point to = middle + Point(reach, 0);
        const int full = canvas->getCoveredCount();
        canvas->paint(from, to);
        const std::string at = "parent scale " + std::to_string(parentScale);
        for (float t = 0.05f; t < 0.95f; t += 0.01f) {
            const Point p = canvas->convertToCanvasSpace(from + (to - from) * t);
            const uint8_t* pixel = canvas->getPixels().data() + canvas->offsetOf(int(p.x), int(p.y));
            EXPECT_EQ(pixel[3], 0) << at << " at " << t;
        }
        const Point far = canvas->convertToCanvasSpace(middle + Point(0, 60 * parentScale));
        EXPECT_EQ(canvas->getPixels()[canvas->offsetOf(int(far.x), int(far.y)) + 3], 200) << at;
        EXPECT_LT(canvas->getCoveredCount(), full) << at;
        EXPECT_EQ(canvas->getCoveredCount(), canvas->calcute()) << at;
        parent->removeFromParent();
    }
}

} // namespace
