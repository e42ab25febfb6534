/*
 * Opens a MyDialog with itself as the callback and passes the yes or no to the delegate of the
 * latest opening. There is one slot for the delegate and the request code, and each opening
 * overwrites it.
 */
#include "frame/HomeTipDialog.h"

#include "frame/HomeTipClickEvent.h"
#include "frame/MyDialog.h"

#include <utility>

void HomeTipDialog::ShowhomeTipDialog(const std::string& title, const std::string& message, void* userData,
                                      int dialogType, int requestCode, HomeTipClickEvent* delegate,
                                      engine::Node* parent) {
    delegate_ = delegate;
    requestCode_ = requestCode;
    engine::RefPtr<MyDialog> dialog = MyDialog::create(userData, dialogType);
    dialog->setCallback(this);
    if (title != kNoTitle) {
        dialog->setTitleText(title.c_str());
    }
    dialog->setContentText(message.c_str());
    parent->addChild(dialog, kDialogZOrder);
}

void HomeTipDialog::onPositiveClick(void* /*userData*/) {
    answer(true);
}

void HomeTipDialog::onNegativeClick(void* /*userData*/) {
    answer(false);
}

void HomeTipDialog::onDialogGone(void* /*userData*/) {
    forgetOpening();
}

void HomeTipDialog::answer(bool confirmed) {
    if (HomeTipClickEvent* delegate = forgetOpening()) {
        delegate->onClickTheconfirmButton(confirmed);
    }
}

HomeTipClickEvent* HomeTipDialog::forgetOpening() {
    // Cleared together with the delegate, so getRequestCode() already gives -1 when the delegate
    // hears its answer.
    requestCode_ = -1;
    return std::exchange(delegate_, nullptr);
}
