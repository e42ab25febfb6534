/*
 * Gives the item tests a running scene, simulated touches and delegates whose calls can be read
 * back as text. A test adds items, then sends a touch through down, move and up; the engine's
 * dispatcher passes it to the registered items, and their reports land in the shared journal in
 * the order they were made. Time stands still between calls to frames, so animations and delayed
 * reports need frames drawn before they can be checked. SetUp and TearDown reset the director, so
 * no scene is carried from one test to the next.
 */
#pragma once

#include "items/MovableItem.h"
#include "items/MovableItemDelegate.h"

#include "Director.h"
#include "base/Ref.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "scene/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// A scene stand-in: writes every report into a journal and, when asked, moves the item by each drag delta.
class RecordingDelegate : public MovableItemDelegate {
public:
    // The journal is held by reference and must outlive the delegate. Pass false for movesItems to
    // log drags without moving the item, for example when something else is moving it.
    explicit RecordingDelegate(std::string name, std::vector<std::string>& journal, bool movesItems = true)
        : name_(std::move(name)), journal_(journal), movesItems_(movesItems) {}

    // Writes the line before running the hook, so "began" comes ahead of whatever the hook causes.
    // The hook may move the item to another parent.
    void itemTouchDidBegan(ItemBase* item, engine::Touch*) override {
        note("began", item);
        if (onBegan) {
            onBegan(item);
        }
    }
    void itemTouchDidMoved(ItemBase* item, engine::Touch*) override { note("moved", item); }
    void itemTouchDidEnded(ItemBase* item, engine::Touch*) override { note("ended", item); }
    void itemTouchDidCancel(ItemBase* item, engine::Touch*) override { note("cancel", item); }
    void ItemDidBackToStartLocation(MovableItem* item) override {
        note("back", item);
        if (onBack) {
            onBack(item);
        }
    }
    // The item leaves the moving to its delegate here; without this step it would stay where it
    // was pressed.
    void itemDidMoved(MovableItem* item, engine::Point delta) override {
        note("itemDidMoved", item);
        if (movesItems_) {
            item->setPosition(item->getPosition() + delta);
        }
    }

    std::function<void(ItemBase*)> onBegan;
    std::function<void(MovableItem*)> onBack;

private:
    void note(const char* what, ItemBase* item) {
        // Builds lines such as "scene began 1": delegate name, event, item tag. Tests compare them
        // as whole strings, so an item needs its tag before its first report.
        journal_.push_back(name_ + " " + what + " " + std::to_string(item->getTag()));
    }
    std::string name_;
    std::vector<std::string>& journal_;
    bool movesItems_;
};

// Claims every touch it is asked about and counts them.
struct ClaimingHandler : engine::TouchDelegate {
    int began = 0;
    // Returning true claims the touch. Placed behind an item or tray, began stays 0 as long as the
    // touch is swallowed in front of it.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
};

// A running 1024 x 768 scene without a renderer; touches go straight to the engine's dispatcher.
class ItemFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director()->reset();
        // Frame and design size are equal, so view coordinates need no scaling.
        director()->getView().setFrameSize({1024, 768});
        director()->getView().setDesignResolutionSize({1024, 768});
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        director()->reset();
        if (!assetDir_.empty()) {
            // An empty path means that writePicture was not called and there is nothing to delete.
            std::filesystem::remove_all(assetDir_);
        }
    }

    // Writes a one-colour PNG into a temporary asset root (made the engine's root) and returns its name.
    std::string writePicture(const std::string& name, int width, int height) {
        // The folder is made on the first call only. The process id in its name keeps test
        // programs running at the same time out of each other's files.
        if (assetDir_.empty()) {
            assetDir_ =
                std::filesystem::temp_directory_path() / ("pethouse-items-" + std::to_string(::getpid()));
            std::filesystem::create_directories(assetDir_);
            engine::FileUtils::getInstance()->setAssetRoot(assetDir_.string());
        }
        // Clears remembered lookups on every call, so that a new or rewritten file is found under
        // its name.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
        EXPECT_EQ(IMG_SavePNG(surface, (assetDir_ / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return name;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher& dispatcher() { return director()->getTouchDispatcher(); }
    // Each frame advances time by 1/60 s: 6 frames are 0.1 s, 30 frames half a second.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director()->drawScene(kFrame);
        }
    }

    // A plain picture of the size whose left half is fully transparent.
    static engine::RefPtr<engine::Texture> halfClearTexture(int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                // Offset 3 in each four-byte pixel is the alpha value; the colour stays white. For
                // an odd width the middle column stays opaque.
                rgba[static_cast<size_t>((y * width + x) * 4 + 3)] = 0;
            }
        }
        return engine::Texture::createWithPixels(width, height, rgba.data());
    }

    // A touchable item of 100 x 50 on the scene, centred at the position.
    engine::RefPtr<MovableItem> addItem(engine::Point position, int tag,
                                        MovableItemDelegate* delegate = nullptr) {
        engine::RefPtr<MovableItem> item = MovableItem::createWithTexture(halfClearTexture(100, 50));
        item->setPosition(position);
        item->setTag(tag);
        if (delegate) {
            item->setMovableItemDelegate(delegate);
        }
        scene->addChild(item);
        // Comes last, and the order of addItem calls matters: of two overlapping items, the one
        // made touchable later gets the touch.
        item->setTouchable(true);
        return item;
    }

    engine::RefPtr<engine::Touch> down(engine::Point at) {
        // Each touch of a test gets its own number, starting at 1. Keep the returned touch, as
        // move and up need the same object.
        engine::RefPtr<engine::Touch> touch(new engine::Touch(++touchCount_, at));
        dispatcher().touchBegan(touch);
        return touch;
    }
    static void move(engine::Touch* touch, engine::Point to) {
        // The touch takes its new place first, so that delegates read the new location and the
        // step from the last one.
        touch->moveTo(to);
        dispatcher().touchMoved(touch);
    }
    static void up(engine::Touch* touch) { dispatcher().touchEnded(touch); }

    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> journal;

private:
    int touchCount_ = 0;
    std::filesystem::path assetDir_;
};
