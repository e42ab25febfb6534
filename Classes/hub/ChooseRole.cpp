/*
 * Builds the screen where the child picks a pet from a row that scrolls sideways. init sets up the
 * background, the scrolling row and two corner pictures. Each pet reports its tap to
 * onBabyClicked, which shuts off touches, stores the index in GameController and moves on to the
 * house. playGoals lists the taps open at the moment.
 */
#include "hub/ChooseRole.h"

#include "Director.h"
#include "GameController.h"
#include "base/Log.h"
#include "hub/Baby.h"
#include "hub/DRScrollView.h"
#include "input/TouchDispatcher.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVVisibleRect.h"

using engine::Point;
using engine::Size;
using namespaceQV::QVVisibleRect;

namespace {
constexpr const char* kBackground = "bg/bg_select_figure.jpg";
constexpr const char* kLeftCornerPicture = "bg/bg_select_1.png";
constexpr const char* kRightCornerPicture = "bg/bg_select_2.png";
constexpr const char* kPetFolder = "select_figure/";
constexpr int kScrollTouchPriority = -129;
// The first blink starts this long after the screen, then one pet after another.
constexpr float kFirstBlinkDelay = 1.0f;
// Pet 0 starts to blink after 1 s and pet 1 after 2.5 s, so they do not blink in step.
constexpr float kBlinkDelayStep = 1.5f;
// Below this visible width the row starts at a fixed place.
constexpr float kNarrowWidth = 988;
constexpr float kNarrowFirstX = 154.5f;
} // namespace

engine::RefPtr<engine::Scene> ChooseRole::scene() {
    return NodeHelper::sceneWith(create());
}

engine::RefPtr<ChooseRole> ChooseRole::create() {
    return engine::makeInitialised<ChooseRole>();
}

bool ChooseRole::init() {
    if (!initWithBgFileName(kBackground, true)) {
        return false;
    }
    // The row and both corners share z-order 0, so the corners, added later, are drawn over the
    // pets.
    createCrollView();

    engine::RefPtr<engine::Sprite> left = engine::Sprite::create(kLeftCornerPicture);
    left->setAnchorPoint({0, 0});
    left->setPosition(QVVisibleRect::getOriginalPoint());
    addChild(left, 0);

    engine::RefPtr<engine::Sprite> right = engine::Sprite::create(kRightCornerPicture);
    right->setAnchorPoint({1, 0});
    right->setPosition(QVVisibleRect::getPointOfSceneRightBottom());
    addChild(right, 0);
    return true;
}

// On a wide screen 2 points of extra width move the first pet 1 point right, which keeps the row's
// place relative to the middle. At 988 or less the width no longer counts.
float ChooseRole::firstColumnX(float visibleWidth) {
    return visibleWidth > kNarrowWidth ? (visibleWidth - kRowWidth + 60) * 0.5f + 131 : kNarrowFirstX;
}

void ChooseRole::createCrollView() {
    const Size visible = QVVisibleRect::getGlvisibleSize();
    const Point origin = QVVisibleRect::getOriginalPoint();
    // The view stands at the scene's origin and the pets at the visible origin's height, so it reaches the
    // visible area's top and right edge: a smaller view would clip the pets' ears on wide screens.
    engine::RefPtr<DRScrollView> view =
        DRScrollView::create({origin.x + visible.width, origin.y + visible.height});
    scrollView = view;
    scrollView->setTouchPriority(kScrollTouchPriority);
    scrollView->setDirection(engine::ScrollView::Direction::Horizontal);

    const float firstX = firstColumnX(visible.width);
    engine::RefPtr<engine::Node> container = engine::Node::create();
    // Place, blink delay and reported index all come from i, so a skipped pet does not shift the
    // others.
    for (int i = 0; i < kPetCount; ++i) {
        engine::RefPtr<Baby> pet = Baby::createWithParams(i, kPetFolder);
        // A pet whose picture is missing leaves its place empty.
        if (!pet) {
            continue;
        }
        pet->setPosition(firstX + origin.x + kPetSpacing * static_cast<float>(i), kRowY + origin.y);
        pet->setTouchDelegate(this);
        pet->runAnimtaion(kBlinkDelayStep * static_cast<float>(i) + kFirstBlinkDelay);
        if (i == 0) {
            pet->setPositionY(pet->getPositionY() + kFirstPetRaise);
        }
        container->addChild(pet);
    }
    container->setContentSize({kRowWidth, visible.height});
    scrollView->setContentSize(container->getContentSize());
    scrollView->setContainer(container);
    addChild(view, 0);

    // The row starts one visible width to the right, out of sight, and slides in to offset 0.
    scrollView->setContentOffset({visible.width, 0}, false);
    scrollView->setContentOffsetInDuration({0, 0}, kSlideSeconds);
}

std::vector<engine::PlayGoal> ChooseRole::playGoals() const {
    const engine::Rect visible(QVVisibleRect::getOriginalPoint(), QVVisibleRect::getGlvisibleSize());
    std::vector<engine::PlayGoal> goals;
    for (const auto& child : scrollView->getContainer()->getChildren()) {
        const auto* pet = dynamic_cast<const Baby*>(child.get());
        // A laughing pet ignores taps and one off screen cannot be tapped, so both are left out.
        // With no pet left the result is a single 0.5 s wait, never an empty list.
        if (pet && pet->isReady()) {
            const engine::PlayGoal tap = engine::PlayGoal::tapOn(*pet);
            if (visible.containsPoint(tap.from)) {
                goals.push_back(tap);
            }
        }
    }
    // The row slides in, a tapped pet laughs.
    return goals.empty() ? std::vector{engine::PlayGoal::wait(0.5f)} : goals;
}

void ChooseRole::onBabyClicked(int index) {
    engine::log("the baby been clicked");
    // Touches are cut off first, so no new tap arrives while the scene changes. The index is
    // stored before the switch, so it can already be read there.
    scrollView->setTouchEnabled(false);
    engine::Director::getInstance()->getTouchDispatcher().removeAllDelegates();
    GameController::getInstance()->setChooseIndex(index);
    GameController::getInstance()->gotoHouseLayer(false);
}
