/*
 * Builds the title screen and routes its input. init starts the music, then places a pulsing play
 * button in the centre, two more buttons along the bottom and a logo at the top left. The three
 * buttons share one handler, onBtnClicked, which tells them apart by the tags init gave them. The
 * back key leaves through GameExit, either at once or after a question whose answer arrives in
 * onClickTheconfirmButton.
 */
#include "hub/MainMenu.h"

#include "Director.h"
#include "GameController.h"
#include "SoundPlayer.h"
#include "actions/Actions.h"
#include "frame/GameExit.h"
#include "frame/GrownUpGate.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "utils/MyItemSprite.h"
#include "utils/NodeHelper.h"
#include "utils/QVSystemFunction.h"
#include "utils/QVVisibleRect.h"
#include "utils/SMMenu.h"

using engine::Point;
using namespaceQV::QVVisibleRect;

namespace {
constexpr const char* kBackground = "bg/bg_play.jpg";
constexpr const char* kMenuMusic = "sound/startmusic.mp3";
constexpr const char* kPlayPicture = "ui/home_btn_play.png";
constexpr const char* kSoundOnPicture = "ui/home_btn_sound_on.png";
constexpr const char* kSoundOffPicture = "ui/home_btn_sound_off.png";
constexpr const char* kMoreGamesPicture = "ui/home_btn_moregames.png";
constexpr const char* kLogoPicture = "ui/home_logo_1.png";
constexpr const char* kQuitQuestion = "Are you sure you want to quit the game?";
constexpr int kQuitRequestCode = 522;
constexpr int kMenuZOrder = 10;
constexpr int kLogoZOrder = 9;
constexpr float kPulseSeconds = 1.0f;
constexpr float kPulseSmallScale = 0.8f;
constexpr float kButtonRowHeight = 80;
constexpr float kButtonRowInset = 200;
const Point kLogoOffset{150, -20};

// Reads the sound state afresh on each call, so after a switch it must be called again to get the
// matching picture.
const char* soundPicture() {
    return SoundPlayer::getInstance()->isMusicOpen() ? kSoundOnPicture : kSoundOffPicture;
}

// The tag decides what a tap does: one without a case in onBtnClicked falls to the default and is
// ignored.
engine::RefPtr<MyItemSprite> menuButton(const char* picture, int tag, MainMenu* target) {
    engine::RefPtr<MyItemSprite> button = MyItemSprite::menuItems(picture, true);
    button->setTarget(target, &MainMenu::onBtnClicked);
    button->setTag(tag);
    return button;
}

// The same pictures as a freshly made button: the picture, and the picture tinted grey while pressed.
void showPicture(engine::MenuItemSprite* button, const char* picture) {
    button->setNormalImage(engine::Sprite::create(picture));
    // The pressed look needs a sprite of its own, since tinting a shared one would grey the normal
    // picture too.
    engine::RefPtr<engine::Sprite> pressed = engine::Sprite::create(picture);
    pressed->setColor(MyItemSprite::kPressedTint);
    button->setSelectedImage(pressed);
}
} // namespace

engine::RefPtr<engine::Scene> MainMenu::scene() {
    return NodeHelper::sceneWith(create());
}

engine::RefPtr<MainMenu> MainMenu::create() {
    return engine::makeInitialised<MainMenu>();
}

bool MainMenu::init() {
    if (!initWithBgFileName(kBackground, false)) {
        return false;
    }
    SoundPlayer::getInstance()->playBackGroundMusic(kMenuMusic);

    engine::RefPtr<MyItemSprite> play = menuButton(kPlayPicture, kPlayTag, this);
    // Kept for playGoals, which dereferences it unchecked and so relies on init having got this
    // far.
    playButton = play;
    play->setPosition(QVVisibleRect::getCenterOfScene());
    // One pulse lasts two seconds: a second down to 0.8 of full size, a second back to 1.
    play->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseSmallScale),
                                 engine::ScaleTo::create(kPulseSeconds, 1.0f))));

    engine::RefPtr<MyItemSprite> sound = menuButton(soundPicture(), kSoundTag, this);
    engine::RefPtr<MyItemSprite> moreGames = menuButton(kMoreGamesPicture, kMoreGamesTag, this);
    // Both corners keep the sound button's width, so the pair stands symmetric about the centre line.
    const float inset = kButtonRowInset + 1.5f * sound->getContentSize().width;
    const float rowY = QVVisibleRect::getOriginalPoint().y + kButtonRowHeight;
    // With a sound button 100 wide the inset is 200 + 150 = 350; on a visible area from x 0 to
    // 1024 the pair stands at 350 and 674, each 162 from the centre.
    sound->setPosition(QVVisibleRect::getOriginalPoint().x + inset, rowY);
    moreGames->setPosition(QVVisibleRect::getPointOfSceneRightUp().x - inset, rowY);

    engine::RefPtr<SMMenu> menu = SMMenu::createWithItems(play.get(), sound.get(), moreGames.get());
    // The buttons already carry scene coordinates, so the menu must add no offset of its own.
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder);

    engine::RefPtr<engine::Sprite> logo = engine::Sprite::create(kLogoPicture);
    // Anchored by its top left corner, so the offset puts that corner 150 right of and 20 below
    // the screen's.
    logo->setAnchorPoint({0, 1});
    logo->setPosition(QVVisibleRect::getPointOfSceneLeftUp() + kLogoOffset);
    addChild(logo, kLogoZOrder);
    return true;
}

void MainMenu::onBtnClicked(engine::Node* sender) {
    switch (sender->getTag()) {
    case kPlayTag:
        SoundPlayer::getInstance()->playStartClickedEffect();
        GameController::getInstance()->gotoChooseRole(false);
        break;
    case kSoundTag:
        SoundPlayer::getInstance()->switchVolume();
        // Must follow switchVolume, or the button would show the old state. The cast relies on
        // only the sound button carrying this tag.
        showPicture(static_cast<engine::MenuItemSprite*>(sender), soundPicture());
        break;
    case kMoreGamesTag:
        // The function is passed, not called, leaving it to the gate to run it.
        GrownUpGate::open(&QVSystemFunction::showMoreGame);
        break;
    default:
        break;
    }
}

std::vector<engine::PlayGoal> MainMenu::playGoals() const {
    return {engine::PlayGoal::tapOn(*playButton)};
}

void MainMenu::onBackKey() {
    // In kiosk mode the question is skipped and the gate comes first.
    if (GameExit::kiosk()) {
        GameExit::throughTheGate();
        return;
    }
    showQuestionDialog(kQuitQuestion, kQuitRequestCode);
}

void MainMenu::onClickTheconfirmButton(bool confirmed) {
    if (!confirmed) {
        return;
    }
    GameExit::throughTheGate();
}
