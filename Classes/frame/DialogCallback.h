#pragma once

// Hears the answer of a MyDialog; userData is what the dialog was created with.
class DialogCallback {
public:
    virtual ~DialogCallback() = default;
    virtual void onNegativeClick(void* userData) = 0;
    virtual void onPositiveClick(void* userData) = 0;
    // The dialog went without an answer (the back key, or removed with its scene): none will come.
    virtual void onDialogGone(void* /*userData*/) {}
};
