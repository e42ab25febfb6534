#include "FramePixels.h"
#include "PictureColour.h"
#include "SceneProps.h"
#include "ScreenShapes.h"
#include "support/OpaqueOverlap.h"

#include "Director.h"
#include "frame/GameLayerBase.h"
#include "items/MovableItem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "states/SceneStates.h"
#include "states/StatePlayer.h"
#include "support/PictureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>
#include <utility>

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

    // The bottom and top of the visible area, in scene points.
    static std::pair<float, float> visibleBottomAndTop() {
        const engine::Director* director = engine::Director::getInstance();
        const float bottom = director->getVisibleOrigin().y;
        return {bottom, bottom + director->getVisibleSize().height};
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

// Whether the node or a parent is moving (an overlay sliding in, a door rolling up).
bool inMotion(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (node->numberOfRunningActions() > 0) {
            return true;
        }
    }
    return false;
}

// A wide screen shows less of the design's height: a prop the child can touch now shows at least two
// thirds of its height between the screen's top and bottom edges once it has come to rest (a spider web
// may hang past the top, a bed come in from a side).
TEST_P(EveryShape, EveryPropAChildCanTouchShowsMostOfItsHeight) {
    const engine::Node* scene = reach();
    ASSERT_NE(scene, nullptr) << moment().name() << " was not reached";
    const auto [bottom, top] = visibleBottomAndTop();
    for (const engine::Node* prop : SceneProps::propsOf(*scene)) {
        const auto* item = dynamic_cast<const MovableItem*>(prop);
        if (inMotion(prop) || (item && !item->getTouchable())) {
            continue;
        }
        const engine::Rect box = prop->worldBoundingBox();
        const float shown = std::min(box.getMaxY(), top) - std::max(box.getMinY(), bottom);
        const std::string what = prop->pictureName().empty() ? prop->typeName() : prop->pictureName();
        EXPECT_GE(shown * 3, box.size.height * 2)
            << moment().name() << " on " << shape().name << ": " << what << " spans " << box.getMinY()
            << " to " << box.getMaxY() << " of a screen from " << bottom << " to " << top;
    }
}

// Scenery cut to what it shows (a strip of hill tops with their trees) shows its whole height on every
// screen.
TEST_P(EveryShape, SceneryShowsItsWholeHeight) {
    const engine::Node* scene = reach();
    ASSERT_NE(scene, nullptr) << moment().name() << " was not reached";
    const auto [bottom, top] = visibleBottomAndTop();
    for (const engine::Node* piece : SceneProps::wholeSceneryOf(*scene)) {
        const engine::Rect box = piece->worldBoundingBox();
        EXPECT_TRUE(box.getMinY() >= bottom - 0.5f && box.getMaxY() <= top + 0.5f)
            << moment().name() << " on " << shape().name << ": " << piece->pictureName() << " spans "
            << box.getMinY() << " to " << box.getMaxY() << " of a screen from " << bottom << " to " << top;
    }
}

// The background of the scene's first layer that has one, or null.
const engine::Sprite* backgroundOf(const engine::Node& scene) {
    for (const auto& layer : scene.getChildren()) {
        if (const auto* game = dynamic_cast<const GameLayerBase*>(layer.get());
            game && game->getBackground()) {
            return game->getBackground();
        }
    }
    return nullptr;
}

// How far past its side a picture's footing is looked for, in points, and at how many places along it.
constexpr float kFootingReach = 12;
constexpr int kFootingSamples = 9;
constexpr int kFootingTolerance = 24;

// The background grows with the screen's shape and the pictures standing on it do not: a box still stands
// on the bare floor and a jar on its shelf on every screen, along the middle half of the side they stand by.
// A picture kept clear of some colours keeps them from under that side too.
TEST_P(EveryShape, EveryPictureStandsWhereTheBackgroundHoldsIt) {
    const engine::Node* scene = reach();
    ASSERT_NE(scene, nullptr) << moment().name() << " was not reached";
    const engine::Sprite* background = backgroundOf(*scene);
    for (const auto& [picture, footing] : SceneProps::footingsOf(*scene)) {
        if (inMotion(picture)) {
            continue;
        }
        ASSERT_NE(background, nullptr);
        const engine::Rect box = picture->worldBoundingBox();
        const bool left = footing->side == SceneProps::Footing::Side::Left;
        int matching = 0, samples = 0;
        for (const float depth : {-kFootingReach, kFootingReach}) {
            if (footing->standsOnThem && depth > 0) {
                continue;
            }
            for (int i = 0; i < kFootingSamples; ++i, ++samples) {
                const float along = 0.25f + 0.5f * static_cast<float>(i) / (kFootingSamples - 1);
                const engine::Point at =
                    left ? engine::Point(box.getMinX() + depth, box.getMinY() + box.size.height * along)
                         : engine::Point(box.getMinX() + box.size.width * along, box.getMinY() + depth);
                const auto colour = pictureColourAt(*background, at);
                ASSERT_TRUE(colour) << "the background reaches past " << picture->pictureName();
                matching += std::ranges::any_of(footing->colours, [&colour](engine::Color4 wanted) {
                    return closeColours(*colour, wanted, kFootingTolerance);
                });
            }
        }
        EXPECT_EQ(matching, footing->standsOnThem ? samples : 0)
            << moment().name() << " on " << shape().name << ": " << picture->pictureName() << " at ("
            << box.getMinX() << ", " << box.getMinY() << ")";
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
