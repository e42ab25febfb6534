/*
 * Wipes a stroke through a painted card inside a running game and checks the outcome twice, by the
 * canvas's own paint share and by pixels of screenshots. A drag from the driver reaches WipeLayer
 * through the touch dispatcher, and the layer passes each move to its DaubSprite, which paints
 * with an erasing Scribble. The screenshots before and after the drag are compared at one point on
 * the stroke and one off it.
 */
#include "Director.h"
#include "input/TouchDispatcher.h"
#include "paint/DaubSprite.h"
#include "paint/Scribble.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/GameSession.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A card painted over the sky that a finger wipes away.
class WipeLayer : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        brush_ = engine::Sprite::create("burshes/solid_brush.png");
        // The painter is a member because the canvas gets only a bare pointer to it and still
        // paints long after init has returned.
        painter_ = std::make_unique<Scribble>(brush_);
        painter_->setBrushType(kScribbleBrushErase);
        engine::RefPtr<engine::Sprite> sky = engine::Sprite::create("bg/bg_play.jpg");
        sky->setPosition(512, 384);
        addChild(sky);
        engine::RefPtr<engine::Sprite> grime = engine::Sprite::create("ui/prompt/washing_clothes.png");
        canvas_ = DaubSprite::create(painter_.get(), grime);
        canvas_->setPosition(512, 384);
        canvas_->show();
        // Added after the sky at the same position, so the card covers it and wiping uncovers the
        // sky.
        addChild(canvas_);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, true);
    }
    // Undoes onEnter in reverse order, so the dispatcher holds the layer only while it is on
    // stage.
    void onExit() override {
        engine::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
        Layer::onExit();
    }
    // Accepts a touch wherever it lands, with no test against the card's bounds.
    bool onTouchBegan(engine::Touch*) override { return true; }
    // Each move paints the stretch from the previous location to the new one, so the moves of a
    // drag join into one stroke. A touch that doesn't move paints nothing.
    void onTouchMoved(engine::Touch* touch) override {
        canvas_->paint(touch->getPreviousLocation(), touch->getLocation());
    }

    DaubSprite* canvas() const { return canvas_.get(); }

private:
    engine::RefPtr<engine::Sprite> brush_;
    std::unique_ptr<Scribble> painter_;
    engine::RefPtr<DaubSprite> canvas_;
};

// Reads one pixel, with y counted in rows from the top. The file must exist and the point must lie
// inside the picture, which is why the test asserts each screenshot first.
SDL_Color pixelAt(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, whatever format the PNG was
    // loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are pitch bytes apart, which may be more than width times 4. Pixel (512, 234) starts at
    // 234 * pitch + 2048.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    const SDL_Color colour{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(rgba);
    return colour;
}

TEST(WipeCanvasScene, ADragAcrossTheGrimeClearsItsPathOnScreen) {
    GameSession session;
    session.driver().wait(0.6);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<WipeLayer> layer = engine::makeInitialised<WipeLayer>();
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(scene);
    // Past the frames a new scene may wait to be shown.
    session.driver().runFrames(engine::Director::getInstance()->getShowFrames() + 1);

    const std::filesystem::path before = session.dataDir() / "before.png";
    const std::filesystem::path after = session.dataDir() / "after.png";
    ASSERT_TRUE(session.driver().screenshot(before.string()));
    const float shownBefore = layer->canvas()->paintPercent();
    // The share is a fraction, so this asks for a practically whole card before the drag.
    EXPECT_GT(shownBefore, 0.99f);

    // A level stroke of 300 units centred on x 512, the middle of the card.
    session.driver().drag({362, 384}, {662, 384}, 0.5);
    session.driver().runFrames(1);
    ASSERT_TRUE(session.driver().screenshot(after.string()));
    // From a full 1.0 the share has to fall below 0.95.
    EXPECT_LT(layer->canvas()->paintPercent(), shownBefore - 0.05f);

    // The middle of the stroke now shows the sky behind the card; above the stroke the card stays.
    const SDL_Color wiped = pixelAt(after, 512, 384);
    // Row 234, in the same column as the wiped point.
    const SDL_Color kept = pixelAt(after, 512, 384 - 150);
    const SDL_Color grime = pixelAt(before, 512, 384);
    // Colours are compared by the sum of their channels; a different sum proves a different
    // colour.
    EXPECT_NE(wiped.r + wiped.g + wiped.b, grime.r + grime.g + grime.b);
    EXPECT_EQ(kept.r + kept.g + kept.b, pixelAt(before, 512, 384 - 150).r +
                                            pixelAt(before, 512, 384 - 150).g +
                                            pixelAt(before, 512, 384 - 150).b);
    // Copies both pictures to an existing folder named by the variable, even when an EXPECT above
    // failed. Without overwrite_existing a second run would throw on the files of the first.
    if (const char* keep = std::getenv("PETHOUSE_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(before, std::filesystem::path(keep) / "wipe-before.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(after, std::filesystem::path(keep) / "wipe-after.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
