#include "frame/HomeTipDialog.h"

#include "frame/HomeTipClickEvent.h"
#include "frame/MyDialog.h"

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

void HomeTipDialog::answer(bool confirmed) {
    HomeTipClickEvent* delegate = delegate_;
    delegate_ = nullptr;
    requestCode_ = -1;
    if (delegate) {
        delegate->onClickTheconfirmButton(confirmed);
    }
}
