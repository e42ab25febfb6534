#pragma once

#include "Director.h"
#include "platform/View.h"
#include "scene/Scene.h"
#include "support/SoftwareScreen.h"

#include <gtest/gtest.h>

// A fresh running scene of width x height points that the director draws onto a software screen, one
// pixel per point, so a test can read back what a frame showed.
class SoftwareScene : public ::testing::Test {
protected:
    SoftwareScene(int width, int height) : screen_(width, height) {}
    void SetUp() override {
        director()->reset();
        director()->getView().setFrameSize(screen_.size());
        director()->getView().setDesignResolutionSize(screen_.size());
        director()->setRenderer(&screen_.renderer());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        director()->setRenderer(nullptr);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame() { director()->drawScene(1.0f / 60); }
    // The colour a scene point showed at the last frame.
    [[nodiscard]] engine::Color4 shownAt(engine::Point scenePoint) const {
        return screen_.colourAt(scenePoint);
    }

    engine::RefPtr<engine::Scene> scene;

private:
    SoftwareScreen screen_;
};
