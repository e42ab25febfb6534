#pragma once

#include "scene/MenuItem.h"

namespace engine {

// A menu item shown by one of three images: selected (while pressed, first choice), disabled, normal. A
// missing selected or disabled image falls back to the next choice. The images are children of the item,
// placed at its bottom-left corner; the item takes the normal image's size and passes its opacity and colour
// on.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                         Callback callback = {});
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normal_; }
    [[nodiscard]] Node* getSelectedImage() const { return selected_; }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    [[nodiscard]] const char* typeName() const override { return "MenuItemSprite"; }

private:
    // Puts the new image in the slot's place among the children.
    void replaceImage(Node*& slot, Node* image);
    // Shows exactly the image for the current state.
    void showImageForState();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
