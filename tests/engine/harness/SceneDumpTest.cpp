/*
 * A scene with a sprite, a label inside it and a disabled menu item is built, run for a few frames
 * and dumped as JSON, which is parsed back and checked field by field. The field names and value
 * shapes asserted here are the contract for whatever reads the dump. A second case checks the dump
 * after the director has been reset.
 */
#include "harness/SceneDump.h"
#include "scene/Label.h"
#include "scene/MenuItemSprite.h"
#include "support/RunningScene.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::RefPtr;
using Json = nlohmann::json;

namespace {

class Dump : public RunningScene {
protected:
    // The parser throws on malformed text, so a dump that is not valid JSON fails the test before
    // a field is compared.
    static Json dumped() { return Json::parse(engine::dumpRunningScene()); }
    TempAssets assets;
};

TEST_F(Dump, DescribesEveryNodeWithTheFieldsScriptsRelyOn) {
    assets.writePicture("ui/ball.png", 40, 20);
    RefPtr<engine::Sprite> ball = engine::Sprite::create("ui/ball.png");
    ball->setTag(7);
    ball->setPosition(100, 50);
    ball->setScale(2);
    ball->setRotation(90);
    ball->setOpacity(128);
    scene_->addChild(ball, 3);
    RefPtr<engine::Label> label = engine::Label::create("hello", "fonts/none.fnt");
    ball->addChild(label);
    RefPtr<engine::MenuItemSprite> button =
        engine::MenuItemSprite::create(engine::Sprite::create("ui/ball.png"));
    button->setEnabled(false);
    button->setVisible(false);
    scene_->addChild(button, -1, 9);
    // The dump below expects frame 3 and 3/60 = 0.05 seconds, one frame more than is run here.
    frames(2);

    const Json dump = dumped();
    EXPECT_NEAR(dump["time"].get<double>(), 3.0 / 60, 1e-6);
    EXPECT_EQ(dump["frame"], 3);
    const Json& scene = dump["scene"];
    EXPECT_EQ(scene["type"], "Scene");
    ASSERT_EQ(scene["children"].size(), 2u);

    // Finds a child by type, so the test does not depend on the order of the children. A miss
    // records a failure and returns the scene, which gives the caller a valid reference to go on
    // with.
    const auto childOfType = [&scene](const char* type) -> const Json& {
        for (const Json& child : scene["children"]) {
            if (child["type"] == type) {
                return child;
            }
        }
        ADD_FAILURE() << "no " << type;
        return scene;
    };
    const Json& item = childOfType("MenuItemSprite");
    EXPECT_EQ(item["type"], "MenuItemSprite");
    EXPECT_EQ(item["tag"], 9);
    EXPECT_EQ(item["z"], -1);
    EXPECT_EQ(item["visible"], false);
    EXPECT_EQ(item["enabled"], false);

    const Json& sprite = childOfType("Sprite");
    EXPECT_EQ(sprite["tag"], 7);
    EXPECT_EQ(sprite["z"], 3);
    EXPECT_EQ(sprite["pos"], Json::array({100, 50}));
    EXPECT_EQ(sprite["anchor"], Json::array({0.5, 0.5}));
    EXPECT_EQ(sprite["size"], Json::array({40, 20}));
    EXPECT_EQ(sprite["scale"], Json::array({2, 2}));
    EXPECT_EQ(sprite["rotation"], 90);
    EXPECT_EQ(sprite["visible"], true);
    EXPECT_EQ(sprite["opacity"], 128);
    EXPECT_EQ(sprite["picture"], "ui/ball.png");
    // contains() is used because indexing a const JSON object with an absent key is undefined in
    // this library. Optional fields are left out, not written as null.
    EXPECT_FALSE(sprite.contains("text"));
    EXPECT_FALSE(sprite.contains("enabled"));
    // The world box of the doubled, quarter-turned sprite: 40 wide, 80 high about its position.
    const std::vector<float> box = sprite["box"].get<std::vector<float>>();
    // The order is left, bottom, width, height. Scaling 40 by 20 by two gives 80 by 40, and the
    // quarter turn swaps the sides; around (100, 50) the corner is at 100 - 20 = 80 and 50 - 40 =
    // 10.
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[0], 80, 1e-3);
    EXPECT_NEAR(box[1], 10, 1e-3);
    EXPECT_NEAR(box[2], 40, 1e-3);
    EXPECT_NEAR(box[3], 80, 1e-3);

    ASSERT_EQ(sprite["children"].size(), 1u);
    const Json& text = sprite["children"][0];
    EXPECT_EQ(text["type"], "Label");
    EXPECT_EQ(text["text"], "hello");
    EXPECT_FALSE(text.contains("picture"));
    // A node without children still carries an array, so a reader can walk the tree without
    // testing for the field.
    EXPECT_TRUE(text["children"].is_array());

    for (const char* field : {"type", "tag", "z", "pos", "anchor", "size", "scale", "rotation", "visible",
                              "opacity", "box", "children"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(text.contains(field));
        EXPECT_TRUE(item.contains(field));
    }
}

TEST_F(Dump, WithoutARunningSceneTheSceneIsNull) {
    // Drops the scene and also sets the frame count back to 0.
    director_->reset();
    const Json dump = dumped();
    EXPECT_TRUE(dump["scene"].is_null());
    EXPECT_EQ(dump["frame"], 0);
}

} // namespace
