#pragma once

#include "SingleTon.h"
#include "frame/DialogCallback.h"

#include <string>

class HomeTipClickEvent;

namespace engine {
class Node;
}

// The process-wide front end of the confirmation dialog: opens it and hands its answer, once, to the
// delegate that asked.
class HomeTipDialog : public SingleTon<HomeTipDialog>, public DialogCallback {
public:
    static constexpr int kDialogZOrder = 9999;
    static constexpr const char* kNoTitle = "notitle";

    // A title of exactly "notitle" leaves the title line empty. The delegate is not held.
    void ShowhomeTipDialog(const std::string& title, const std::string& message, void* userData,
                           int dialogType, int requestCode, HomeTipClickEvent* delegate,
                           engine::Node* parent);
    void onPositiveClick(void* userData) override;
    void onNegativeClick(void* userData) override;
    // Nothing will answer the opening any more: its delegate is forgotten, so it cannot outlive its scene.
    void onDialogGone(void* userData) override;

    [[nodiscard]] int getRequestCode() const { return requestCode_; }
    [[nodiscard]] HomeTipClickEvent* getDelegate() const { return delegate_; }

private:
    friend class SingleTon<HomeTipDialog>;
    HomeTipDialog() = default;
    // Forgets the opening before the delegate hears the answer, so its handler may open the next dialog.
    void answer(bool confirmed);
    // Clears the opening and gives back its delegate.
    HomeTipClickEvent* forgetOpening();

    HomeTipClickEvent* delegate_ = nullptr;
    int requestCode_ = -1;
};
