#pragma once

#include "Director.h"
#include "items/DragItemLayer.h"
#include "items/MovableItem.h"
#include "paint/DaubSprite.h"
#include "rooms/CleanRoomLayer.h"
#include "rooms/SortMuralsLayer.h"
#include "rooms/WindowLayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/ActivitySession.h"
#include "utils/MyItemSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The game launched headless with the cleaning activity opened from the house, every sound call recorded.
// Tools are lifted out of the tray and carried as a child does it: a finger on the tool, a pull to the
// right, then one move per frame.
class RoomSession : public ActivitySession {
public:
    // How far the finger pulls right before the tray hands the tool over.
    static constexpr float kPull = 20;

    explicit RoomSession(engine::Size screen = {1024, 768})
        : ActivitySession(HouseLayer::kCleaningRow, screen) {}

    // The house's cleaning button tapped, then the hint waited out.
    void openCleanRoom() {
        ASSERT_NO_FATAL_FAILURE(tapInHouse());
        driver().runFrames(2);
        ASSERT_NE(room(), nullptr);
        ASSERT_TRUE(waitFor([] { return findInRunningScene("TipLayer") == nullptr; }, 5));
        forgetSounds();
    }
    static CleanRoomLayer* room() {
        return dynamic_cast<CleanRoomLayer*>(findInRunningScene("CleanRoomLayer"));
    }
    static WindowLayer* window() { return dynamic_cast<WindowLayer*>(findInRunningScene("WindowLayer")); }
    static SortMuralsLayer* murals() {
        return dynamic_cast<SortMuralsLayer*>(findInRunningScene("SortMuralsLayer"));
    }
    static MovableItem* tool(int tag) { return room() ? room()->getTool(tag) : nullptr; }
    // Whether the tool wears the check mark of its task done.
    static bool hasCheckMark(int tag) {
        for (const auto& child : tool(tag)->getChildren()) {
            if (auto* mark = dynamic_cast<engine::Sprite*>(child.get());
                mark && mark->pictureName() == "ui/prompt/draw.png") {
                return true;
            }
        }
        return false;
    }

    // Puts a finger on the tool in the tray and pulls it out; the finger stays down at the returned point.
    engine::Point lift(int tag) {
        MovableItem* held = tool(tag);
        EXPECT_NE(held, nullptr);
        if (!held) {
            return {};
        }
        const engine::Point at = middle(held->worldBoundingBox());
        driver().touchDown(at);
        driver().runFrames(1);
        finger = at + engine::Point(kPull, 0);
        driver().touchMove(finger);
        driver().runFrames(1);
        return finger;
    }
    // One move of the held finger by delta, one frame.
    void step(engine::Point delta) {
        finger = finger + delta;
        driver().touchMove(finger);
        driver().runFrames(1);
    }
    // Moves the held finger so that the held tool's position lands on the point, in steps of at most
    // `stride` points, one per frame.
    void carryTo(int tag, engine::Point position, float stride = 20) {
        MovableItem* held = tool(tag);
        ASSERT_NE(held, nullptr);
        moveFinger(finger, position - worldOf(held), stride);
    }
    // Rubs the held tool back and forth `times` times over the given width, one move per frame.
    void rub(float width, int times, float stride = 20) {
        const int moves = static_cast<int>(width / stride);
        for (int t = 0; t < times; ++t) {
            for (int i = 0; i < moves; ++i) {
                step({t % 2 == 0 ? stride : -stride, 0});
            }
        }
    }
    void release() {
        driver().touchUp(finger);
        driver().runFrames(2);
    }

    // Where a tool works, from its position: the duster and the vacuum cleaner with their middle, the
    // broom and the mop with the middle of their bottom edge.
    static engine::Point workingOffset(int tag) {
        const engine::Size size = tool(tag)->getContentSize();
        const bool head = tag == CleanRoomLayer::kBroomTag || tag == CleanRoomLayer::kMopTag;
        return {size.width * 0.5f, head ? -size.height * 0.5f + 10 : 0};
    }
    // Carries the held tool so that it works at the point.
    void workAt(int tag, engine::Point point) { carryTo(tag, point - workingOffset(tag)); }
    // Passes the held tool's working point over the whole box, row by row 30 points apart.
    void wipeBox(int tag, const engine::Rect& box) {
        // A tool's middle may not leave the screen's left edge.
        const float left = std::max(box.getMinX() - 10, namespaceQV::QVVisibleRect::getOriginalPoint().x + 2);
        for (float y = box.getMinY() + 10; y <= box.getMaxY() + 10; y += 30) {
            workAt(tag, {left, y});
            workAt(tag, {box.getMaxX() + 10, y});
        }
    }
    // The picture a dust surface shows, in scene space, at the scale the surface is drawn.
    static engine::Rect pictureBox(const DaubSprite* surface) {
        const engine::Size size = surface->getTarget()->getContentSize();
        const engine::Point low = surface->convertToWorldSpace({-size.width * 0.5f, -size.height * 0.5f});
        const engine::Point high = surface->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Fades the prop with the held tool: `events` moves of 2 points back and forth at its middle.
    void workOn(int tag, engine::Point point, int events) {
        workAt(tag, point);
        for (int i = 0; i < events; ++i) {
            step({i % 2 == 0 ? 2.0f : -2.0f, 0});
        }
    }

    // Each cleaning task as a child does it right, from lifting the tool to letting it go again. The
    // optional check runs while the tool is still held, after its last stroke.
    using WhileHeld = std::function<void()>;
    void cleanWithDuster(const WhileHeld& check = {}) {
        lift(CleanRoomLayer::kDusterTag);
        for (int i = 0; i < 4; ++i) {
            wipeBox(CleanRoomLayer::kDusterTag, pictureBox(room()->getDustSurfaces()[i]));
        }
        for (int web = 4; web < 7; ++web) {
            const engine::Rect reach =
                CleanRoomLayer::getSpiderBoudingBox(room()->getTarget(CleanRoomLayer::kDusterTask, web));
            workOn(CleanRoomLayer::kDusterTag, middle(reach), 50);
        }
        if (check) {
            check();
        }
        release();
    }
    void cleanWithVacuum() {
        lift(CleanRoomLayer::kVacuumTag);
        for (int heap = 0; heap < 3; ++heap) {
            workOn(CleanRoomLayer::kVacuumTag,
                   room()->getTarget(CleanRoomLayer::kVacuumTask, heap)->getPosition(), 50);
        }
        release();
    }
    void cleanWithBroom(const WhileHeld& check = {}) {
        lift(CleanRoomLayer::kBroomTag);
        wipeBox(CleanRoomLayer::kBroomTag, pictureBox(room()->getDustSurfaces()[4]));
        for (int paper = 1; paper < 4; ++paper) {
            workOn(CleanRoomLayer::kBroomTag,
                   room()->getTarget(CleanRoomLayer::kBroomTask, paper)->getPosition(), 50);
        }
        if (check) {
            check();
        }
        release();
    }
    void cleanWithMop() {
        lift(CleanRoomLayer::kMopTag);
        for (int puddle = 0; puddle < 2; ++puddle) {
            workOn(CleanRoomLayer::kMopTag,
                   room()->getTarget(CleanRoomLayer::kMopTask, puddle)->getPosition(), 50);
        }
        release();
    }
    // The spray bottle carried onto the window; the window scene is running afterwards.
    void openWindow() {
        lift(CleanRoomLayer::kSprayTag);
        carryTo(CleanRoomLayer::kSprayTag, worldOf(room()->getWindowDust()));
        driver().touchUp(finger);
        ASSERT_TRUE(waitFor([] { return window() != nullptr && runningSceneType() == "Scene"; }, 2));
    }
    // Drags the window scene's tool from where it is by the moves, one per frame, and lets go.
    void dragWindowTool(int tag, const std::vector<engine::Point>& path) {
        auto* held = dynamic_cast<MovableItem*>(window()->getChildByTag(tag));
        ASSERT_NE(held, nullptr);
        engine::Point at = worldOf(held);
        driver().touchDown(at);
        driver().runFrames(1);
        for (engine::Point next : path) {
            at = next;
            driver().touchMove(at);
            driver().runFrames(1);
        }
        driver().touchUp(at);
        driver().runFrames(1);
    }
    bool waitForWindowTool(int tag) {
        return waitFor(
            [tag] {
                auto* found = window() ? dynamic_cast<MovableItem*>(window()->getChildByTag(tag)) : nullptr;
                return found && found->numberOfRunningActions() == 0;
            },
            2);
    }
    // Sprays with `moves` drag reports of the bottle, back and forth over the window's middle.
    void spray(int moves) {
        ASSERT_TRUE(waitForWindowTool(WindowLayer::kSprayBottleTag));
        const engine::Point centre = namespaceQV::QVVisibleRect::getCenterOfScene();
        std::vector<engine::Point> path;
        for (int i = 0; i < moves; ++i) {
            path.push_back(centre + engine::Point(static_cast<float>((i % 20) - 10) * 10, 0));
        }
        dragWindowTool(WindowLayer::kSprayBottleTag, path);
    }
    // The rag over the grime's rows from `from` of its height below its top (0: the top) down to `share` of
    // its height (1 for all of it).
    void wipeGrime(float share, const WhileHeld& check = {}, float from = 0) {
        ASSERT_TRUE(waitForWindowTool(WindowLayer::kRagTag));
        const engine::Rect box = pictureBox(window()->getGrime());
        std::vector<engine::Point> path;
        for (float y = box.getMaxY() - 10 - box.size.height * from;
             y >= box.getMaxY() - box.size.height * share; y -= 30) {
            for (float x = box.getMinX() - 10; x <= box.getMaxX() + 10; x += 20) {
                path.push_back({x, y});
            }
        }
        auto* rag = dynamic_cast<MovableItem*>(window()->getChildByTag(WindowLayer::kRagTag));
        engine::Point at = worldOf(rag);
        driver().touchDown(at);
        driver().runFrames(1);
        for (engine::Point next : path) {
            driver().touchMove(next);
            driver().runFrames(1);
            at = next;
        }
        if (check) {
            check();
        }
        driver().touchUp(at);
        driver().runFrames(1);
    }
    void tapNext() {
        GameLayerBase* layer = window()   ? static_cast<GameLayerBase*>(window())
                               : murals() ? static_cast<GameLayerBase*>(murals())
                                          : static_cast<GameLayerBase*>(room());
        ASSERT_NE(layer, nullptr);
        driver().tap(centreOf(layer->getChildByTag(GameLayerBase::kNextTag)->getChildren().front().get()));
        driver().runFrames(2);
    }
    // The whole window trip done right: spray, wipe, next; the room records it.
    void cleanWindow() {
        openWindow();
        spray(WindowLayer::kSprayMovesNeeded + 1);
        wipeGrime(1);
        ASSERT_TRUE(window()->isWindowClean());
        tapNext();
        ASSERT_TRUE(waitFor([] { return room() != nullptr; }, 1));
        driver().runFrames(2);
    }
    void openMurals() {
        driver().tap(worldOf(room()->getPicture(0)));
        ASSERT_TRUE(waitFor([] { return murals() != nullptr && runningSceneType() == "Scene"; }, 2));
    }
    // Drags the picture so that its middle lands `offset` away from its slot.
    void hangPicture(int i, engine::Point offset = {}) {
        MovableItem* picture = murals()->getPicture(i);
        ASSERT_NE(picture, nullptr);
        const engine::Point from = worldOf(picture);
        driver().drag(from, murals()->getSlot(i) + offset, 0.3);
        driver().wait(0.35);
    }
    void straightenPictures() {
        openMurals();
        for (int i = 0; i < 3; ++i) {
            hangPicture(i);
        }
        tapNext();
        ASSERT_TRUE(waitFor([] { return room() != nullptr; }, 1));
        driver().runFrames(2);
    }

    engine::Point finger;
};
