/*
 * Fixture that lets action tests step time by hand, with no drawing or real clock, by calling the
 * director's action manager directly.
 */
#pragma once

#include "Director.h"
#include "actions/ActionManager.h"
#include "scene/Node.h"

#include <gtest/gtest.h>

// A node stepped by the director's action manager with fixed frame times, outside any scene.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    // The manager belongs to the shared director, so actions left over would otherwise reach into
    // the next test.
    void TearDown() override { manager().removeAllActions(); }

    static engine::ActionManager& manager() { return engine::Director::getInstance()->getActionManager(); }
    void run(engine::Action* action) { manager().addAction(action, node.get(), false); }
    static void advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager().update(dt);
        }
    }
    [[nodiscard]] size_t running() const { return manager().numberOfRunningActionsInTarget(node.get()); }

    engine::RefPtr<engine::Node> node = engine::Node::create();
};
