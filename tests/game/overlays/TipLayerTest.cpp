/*
 * Plays a TipLayer over a running 16:9 scene and checks its slide, its hold on touches and its
 * end. The fixture puts a touch counter under the hint and counts the "AddLittleSun"
 * notifications, so each test can tell whether the hint still blocks the scene and whether it has
 * announced its end. addToNode runs a timed show that removes itself, while showInNode stays until
 * removeFromNode; both ends send the notification.
 */
#include "frame/TipLayer.h"
#include "Director.h"
#include "NotificationCenter.h"
#include "input/TouchDispatcher.h"
#include "scene/Scene.h"
#include "support/GameSession.h"
#include "utils/QVVisibleRect.h"

#include <gtest/gtest.h>

using namespaceQV::QVVisibleRect;

namespace {

// Counts the touches that reach the scene underneath.
class TouchCounter : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class Hint : public ::testing::Test {
protected:
    void SetUp() override {
        session.driver().wait(0.6);
        scene = engine::Director::getInstance()->getRunningScene();
        engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(&underneath, 0, false);
        engine::NotificationCenter::getInstance()->addObserver(this, "AddLittleSun", [this] { ++suns; });
    }
    void TearDown() override {
        // The dispatcher was given the address of a fixture member and the observer captures this,
        // so both must go before the fixture is destroyed.
        engine::Director::getInstance()->getTouchDispatcher().removeDelegate(&underneath);
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }

    GameSession session{{1920, 1080}};
    engine::Scene* scene = nullptr;
    TouchCounter underneath;
    int suns = 0;
};

TEST_F(Hint, SlidesToTheCentreStaysTwoSecondsThenLeavesAndAnnouncesTheSun) {
    engine::RefPtr<engine::Node> picture = engine::Node::create();
    picture->setContentSize({200, 100});
    engine::RefPtr<TipLayer> tip = TipLayer::createWithNode(picture);
    tip->addToNode(scene);
    EXPECT_EQ(tip->getZOrder(), 190);
    EXPECT_EQ(picture->getTag(), TipLayer::kHintTag);
    const engine::Point centre = QVVisibleRect::getCenterOfScene();
    // The picture starts one design height above the centre: y 512 + 768 = 1280 on this screen.
    EXPECT_EQ(picture->getPosition(), centre + engine::Point(0, 768));

    session.driver().wait(0.5);
    EXPECT_NEAR(picture->getPosition().y, centre.y, 0.5);
    session.driver().tap(centre);
    session.driver().tap({900, 400});
    EXPECT_EQ(underneath.began, 0) << "the hint takes every touch";

    // The waits since the start now add up to 2.9 s, and to 3.1 s after the next one, which
    // brackets the moment of removal.
    session.driver().wait(2.4);
    EXPECT_EQ(tip->getParent(), scene);
    EXPECT_EQ(suns, 0);
    session.driver().wait(0.2);
    // The test's own reference keeps the layer alive after it has left the scene, so it can still
    // be asked for its parent.
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(suns, 1);
    // Away from the menu's own buttons, which would take the touch first.
    session.driver().tap({900, 400});
    EXPECT_EQ(underneath.began, 1);
}

TEST_F(Hint, ShownInNodeStaysUntilRemoved) {
    engine::RefPtr<engine::Node> picture = engine::Node::create();
    engine::RefPtr<TipLayer> tip = TipLayer::createWithNode(picture);
    tip->showInNode(scene);
    // Well past the 3.1 s after which a hint shown with addToNode is gone.
    session.driver().wait(5);
    EXPECT_EQ(tip->getParent(), scene);
    EXPECT_NEAR(picture->getPosition().y, QVVisibleRect::getCenterOfScene().y, 0.5);
    tip->removeFromNode();
    // Checked without a wait: the removal sends the notification within the call.
    EXPECT_EQ(suns, 1);
    EXPECT_FALSE(engine::Director::getInstance()->getTouchDispatcher().hasDelegate(tip));
}

TEST_F(Hint, NoParentShowsNothing) {
    engine::RefPtr<TipLayer> tip = TipLayer::createWithNode(engine::Node::create());
    tip->addToNode(nullptr);
    tip->showInNode(nullptr);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(TipLayer::createWithNode(nullptr), nullptr);
}

} // namespace
