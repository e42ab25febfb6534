#pragma once

#include "scene/Menu.h"

// The engine's menu, which also lets go of a pressed button when the window is about to lose focus: the
// button looks normal again and is not activated.
class SMMenu : public engine::Menu {
public:
    static engine::RefPtr<SMMenu> create() { return createWithArray({}); }
    // Items up to the first null.
    template <class... More> static engine::RefPtr<SMMenu> create(engine::MenuItem* first, More... more) {
        return createWithArray(itemList(first, more...));
    }
    template <class... More>
    static engine::RefPtr<SMMenu> createWithItems(engine::MenuItem* first, More... more) {
        return createWithArray(itemList(first, more...));
    }
    static engine::RefPtr<SMMenu> createWithArray(const std::vector<engine::MenuItem*>& items) {
        return build<SMMenu>(items);
    }
    static engine::RefPtr<SMMenu> createWithItem(engine::MenuItem* item) { return createWithArray({item}); }

    // Observes the focus notification only while in the running scene.
    void onEnter() override;
    void onExit() override;
    // Cancels the touch being tracked, if any.
    void _loseFocus(engine::Node* sender);

    [[nodiscard]] const char* typeName() const override { return "SMMenu"; }
};
