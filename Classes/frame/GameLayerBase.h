#pragma once

#include "frame/HomeTipClickEvent.h"
#include "frame/KeypadDelegate.h"
#include "frame/WellDoneLayerDelegate.h"
#include "harness/PlayGoals.h"
#include "scene/Layer.h"

#include <optional>
#include <vector>

namespace engine {
class Menu;
class Sprite;
} // namespace engine

// The frame of every screen: the fitted background, the corner buttons, the back key asking to start
// over, and the answers of the result overlay and the confirmation dialog.
class GameLayerBase : public engine::Layer,
                      public KeypadDelegate,
                      public WellDoneLayerDelegate,
                      public HomeTipClickEvent {
public:
    static constexpr int kNextTag = 111;
    static constexpr int kBackTag = 112;
    static constexpr int kFavTag = 113;
    static constexpr int kHomeTag = 114;
    static constexpr int kListTag = 115;
    static constexpr int kResetTag = 116;
    static constexpr int kMapTag = 117;

    ~GameLayerBase() override;

    bool init() override;
    virtual bool initWithBgFileName(const char* fileName, bool showHomeBtn);
    void setShowHomeBtn(bool show) { showHomeBtnFlag = show; }
    [[nodiscard]] engine::Sprite* getBackground() const { return background; }
    [[nodiscard]] const char* typeName() const override { return "GameLayerBase"; }

    void onLeftButtonClicked(TapType tap) override;
    void onResetButtonClicked() override;
    virtual void onNextBtnClicked();
    virtual void onBackBtnClicked();
    virtual void onHomeBtnClicked();
    virtual void onFavBtnClicked();
    virtual void onMapBtnClicked();
    virtual void onListBtnClicked();
    virtual void onResetBtnClicked();
    virtual void showListBtn();
    virtual void showNextBtn();
    virtual void showBackBtn();
    virtual void showHomeBtn();
    virtual void showFavBtn();
    virtual void ShowMapBtn();
    virtual void ShowResetBtn();
    virtual void onRestartClick();
    void onClickTheconfirmButton(bool confirmed) override;
    void onBackKey() override;

    void hiddenNextBtn(bool visible) { setButtonVisible(kNextTag, visible); }
    void hiddenBackBtn(bool visible) { setButtonVisible(kBackTag, visible); }
    void hiddenHomeBtn(bool visible) { setButtonVisible(kHomeTag, visible); }
    void hiddenFavBtn(bool visible) { setButtonVisible(kFavTag, visible); }
    void hiddenResetBtn(bool visible) { setButtonVisible(kResetTag, visible); }
    void hiddenListBtn(bool visible) { setButtonVisible(kListTag, visible); }
    void hiddenMapBtn(bool visible) { setButtonVisible(kMapTag, visible); }

    void onEnter() override;
    void onExit() override;

    // The corner button's item while it is shown, else null.
    [[nodiscard]] engine::Node* getShownButton(int tag) const;

    // What the monkey does while a hint plays over the layer.
    enum class HintGoal { kWait, kPlayOn };
    // For the monkey: the next arrow while the result overlay shows, a wait while a hint does (with
    // kWait); nothing otherwise, and the scene's own goals apply.
    [[nodiscard]] std::optional<std::vector<engine::PlayGoal>> overlayGoals(HintGoal hint) const;

protected:
    // The result overlay over this layer, its buttons answered here.
    void showResultOverlay(bool success = true);
    // Asks "Do you want to start over?" with the request code.
    void showStartOverDialog(int requestCode);
    // The untitled yes/no dialog over this layer; the answer comes to onClickTheconfirmButton.
    void showQuestionDialog(const char* message, int requestCode);

private:
    using Handler = void (GameLayerBase::*)(engine::Node*);
    // Makes the corner button's one-item menu and adds it to this layer.
    engine::Menu* makeButton(int tag, Handler handler);
    // Makes the button the first time; later calls only show it again.
    void showOrMake(bool& shown, int tag, Handler handler);
    void setButtonVisible(int tag, bool visible);

    void nextTapped(engine::Node*) { onNextBtnClicked(); }
    void backTapped(engine::Node*) { onBackBtnClicked(); }
    void favTapped(engine::Node*) { onFavBtnClicked(); }
    void homeTapped(engine::Node*) { onHomeBtnClicked(); }
    void listTapped(engine::Node*) { onListBtnClicked(); }
    void resetTapped(engine::Node*) { onResetBtnClicked(); }
    void mapTapped(engine::Node*) { onMapBtnClicked(); }

    bool showHomeBtnFlag = false;
    engine::Sprite* background = nullptr;
    engine::Menu* listMenu = nullptr;
    bool nextShown = false;
    bool backShown = false;
    bool homeShown = false;
    bool favShown = false;
    bool mapShown = false;
    bool listShown = false;
    bool resetShown = false;
};
