#pragma once

#include "scene/Layer.h"
#include "scene/MenuItem.h"

#include <vector>

namespace engine {

// Holds menu items and presses them: it claims a touch that starts on an enabled, visible item, shows the
// item under the finger selected, and activates it when the finger is lifted on it.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    static RefPtr<Menu> create() { return createWithArray({}); }
    // Items up to the first null, so a null-terminated list reads as well.
    template <class... More> static RefPtr<Menu> create(MenuItem* first, More... more) {
        return createWithArray(itemList(first, more...));
    }
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    static RefPtr<Menu> createWithItem(MenuItem* item) { return createWithArray({item}); }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu claims no new touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isTrackingTouch() const { return tracked_ != nullptr; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Moves and ends of touches other than the tracked one are ignored. Ending with no touch ends the
    // tracked one (for owners that hand touches to the menu themselves and end them later).
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    // The selected item is unselected and not activated.
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    [[nodiscard]] const char* typeName() const override { return "Menu"; }

protected:
    template <class... More> static std::vector<MenuItem*> itemList(MenuItem* first, More... more) {
        std::vector<MenuItem*> items;
        for (MenuItem* item : {first, static_cast<MenuItem*>(more)...}) {
            if (!item) {
                break;
            }
            items.push_back(item);
        }
        return items;
    }
    // Builds any Menu kind from its items; null when its initialisation fails.
    template <class M> static RefPtr<M> build(const std::vector<MenuItem*>& items) {
        RefPtr<M> menu(new M());
        if (!menu->initWithArray(items)) {
            return nullptr;
        }
        return menu;
    }

private:
    [[nodiscard]] bool isShownOnScreen() const;
    // The topmost enabled, visible item under the touch, or null.
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch);
    [[nodiscard]] bool tracks(const Touch* touch) const;
    void stopTracking();

    bool enabled_ = true;
    // Identity only, never read: an owner may end the tracking after the touch itself is gone.
    const Touch* tracked_ = nullptr;
    RefPtr<MenuItem> selectedItem_;
};

} // namespace engine
