/*
 * Runs tests against the shared director, reset before and after each one so that no scene carries
 * over. Time passes only when a test asks for frames, each one animation interval long, so results
 * don't depend on the machine's speed. Touches skip the view and go to the dispatcher in scene
 * order: the touch that down returns is the one to hand to move and up.
 */
#pragma once

#include "Director.h"
#include "input/TouchDispatcher.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <gtest/gtest.h>

#include <vector>

// A fresh running scene, whole frames and touches straight into the director's dispatcher.
class RunningScene : public ::testing::Test {
protected:
    // An overriding fixture must call this first, as scene_ is null until it has run.
    void SetUp() override {
        director_->reset();
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        frames(1);
    }
    void TearDown() override { director_->reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director_->drawScene(static_cast<float>(director_->getAnimationInterval()));
        }
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient that comes out as 29.9999 still runs
    // 30 frames, not 29.
    void seconds(double s) { frames(static_cast<int>(s / director_->getAnimationInterval() + 0.5)); }

    // Each touch takes a new id, so several fingers can be down at once.
    engine::RefPtr<engine::Touch> down(engine::Point at) {
        engine::RefPtr<engine::Touch> touch(new engine::Touch(nextTouchId_++, at));
        dispatcher().touchBegan(touch);
        return touch;
    }
    void move(engine::Touch* touch, engine::Point to) {
        // The touch moves before it is dispatched, so listeners read the new position.
        touch->moveTo(to);
        dispatcher().touchMoved(touch);
    }
    void up(engine::Touch* touch) { dispatcher().touchEnded(touch); }
    // No frame runs between press and lift.
    void tap(engine::Point at) { up(down(at)); }

    static engine::TouchDispatcher& dispatcher() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    // A plain sprite of the size from a one-colour picture made in memory.
    static engine::RefPtr<engine::Sprite> square(float width, float height) {
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        // With all four bytes of a pixel at 255 the picture is opaque white.
        const std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
        return engine::Sprite::createWithTexture(engine::Texture::createWithPixels(w, h, pixels.data()));
    }

    engine::Director* director_ = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene_;

private:
    int nextTouchId_ = 1;
};
