/*
 * Runs three checks on each pairing of a registered scene moment and a screen shape: no black
 * pixels on the frame's border, no corner button over a visible part of a prop, and each picture
 * at its declared size. The test parameter is a pair of indices, the moment first and the shape
 * second. Each test must call reach() first, since it plays the game to that moment and draws the
 * frame and scene that the checks then read.
 */
#include "FramePixels.h"
#include "OpaqueOverlap.h"
#include "SceneProps.h"
#include "ScreenShapes.h"

#include "Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "states/SceneStates.h"
#include "states/StatePlayer.h"
#include "support/PictureSource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <tuple>

namespace {

// Every registered moment of every built scene, on every screen shape, reached as a child plays.
class EveryShape : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    [[nodiscard]] static const SceneStates::State& moment() {
        return SceneStates::all()[std::get<0>(GetParam())];
    }
    [[nodiscard]] static const ScreenShape& shape() { return kScreenShapes[std::get<1>(GetParam())]; }

    // Plays into the moment and draws one frame of it; the scene's root, or null when it was not reached.
    engine::Node* reach() {
        player_ = std::make_unique<StatePlayer>(shape().pixels, false);
        if (!moment().reach(*player_)) {
            return nullptr;
        }
        // Drawing starts only once the moment is reached, and one frame has to run after it so
        // that there is a picture of that moment to read back.
        player_->startDrawing();
        player_->driver().runFrames(1);
        return engine::Director::getInstance()->getRunningScene();
    }

private:
    // Kept in the fixture and not in reach(), so that the player lasts while the test body uses
    // the scene pointer it was given.
    std::unique_ptr<StatePlayer> player_;
};

TEST_P(EveryShape, NoEdgeOfTheScreenIsLeftBlank) {
    ASSERT_NE(reach(), nullptr) << moment().name() << " was not reached";
    const FramePixels frame;
    // Needed before counting: with no renderer the size is 0 by 0 and the count would pass as 0,
    // and after a failed read there are no pixels to index.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.blankEdgePixels(), 0) << moment().name() << " on " << shape().name;
}

TEST_P(EveryShape, NoCornerButtonLiesOverAPropAChildMustTouch) {
    const engine::Node* scene = reach();
    ASSERT_NE(scene, nullptr) << moment().name() << " was not reached";
    for (const engine::Node* button : SceneProps::cornerButtonsOf(*scene)) {
        const engine::Rect hitBox = button->worldBoundingBox();
        for (const engine::Node* prop : SceneProps::propsOf(*scene)) {
            const std::string what = prop->pictureName().empty() ? prop->typeName() : prop->pictureName();
            // Only points with visible paint count, so a prop whose transparent margin reaches
            // under the button still passes.
            EXPECT_EQ(opaquePointsInside(*prop, hitBox), 0)
                << moment().name() << " on " << shape().name << ": " << what << " lies under the button at ("
                << hitBox.getMidX() << ", " << hitBox.getMidY() << ")";
        }
    }
}

// Pictures are drawn denser than one pixel a point, yet each keeps the size in points its source declares.
TEST_P(EveryShape, EveryPictureKeepsItsSizeInPoints) {
    const engine::Node* scene = reach();
    ASSERT_NE(scene, nullptr) << moment().name() << " was not reached";
    // A named std::function captured by reference lets the lambda call itself for the children.
    // Sprites without a texture, a picture name or a declared size are passed over.
    std::function<void(const engine::Node&)> check = [&check](const engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite && sprite->getTexture() && !sprite->pictureName().empty()) {
            if (const auto declared = declaredPictureSize(pictureSourceOf(sprite->pictureName()))) {
                EXPECT_EQ(sprite->getTexture()->getContentSize(), *declared) << sprite->pictureName();
            }
        }
        for (const auto& child : node.getChildren()) {
            check(*child);
        }
    };
    check(*scene);
}

// GoogleTest wants unique names without spaces or punctuation, so other characters are dropped and
// the next letter is capitalised: "wet cat_FourByThree" becomes "WetCatFourByThree". Two moments
// that differ only in dropped characters or such capitals would clash.
std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
    std::string name = SceneStates::all()[std::get<0>(info.param)].name() + "_" +
                       kScreenShapes[std::get<1>(info.param)].name;
    std::string kept;
    bool capital = true;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            kept += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            capital = false;
        } else {
            capital = true;
        }
    }
    return kept;
}

// Combine pairs each moment with each shape, so 10 moments on the 5 shapes would give 50 cases.
INSTANTIATE_TEST_SUITE_P(Moments, EveryShape,
                         ::testing::Combine(::testing::Range<size_t>(0, SceneStates::all().size()),
                                            ::testing::Range<size_t>(0, kScreenShapes.size())),
                         caseName);

} // namespace
