#pragma once

// Hears the answer of the confirmation dialog opened through HomeTipDialog.
class HomeTipClickEvent {
public:
    virtual ~HomeTipClickEvent() = default;
    virtual void onClickTheconfirmButton(bool confirmed) = 0;
};
