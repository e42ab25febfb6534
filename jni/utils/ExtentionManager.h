#pragma once

#include "utils/HostObjectRef.h"

#include <jni.h>

// Hears which button of a host alert was pressed.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // button: 1 for the positive button, 0 for the negative one.
    virtual void onAlertViewClickatIndex(int tag, int button) = 0;
};

// The host app's extension object (more-games text, host alerts). Created with new on first use;
// destroy() releases it.
class ExtentionManager {
public:
    static ExtentionManager* getInstance();
    // Releases both host references and the instance; harmless when there is none.
    static void destroy();

    // Keeps the object only when both host methods are there. A new init first drops what an earlier one
    // kept.
    bool init(JNIEnv* env, jobject object);
    // The next alert click goes to this delegate, once; it must stay alive until then.
    void setPendingAlertDelegate(AlertViewDelegate* delegate) { pendingAlert_ = delegate; }
    // Passes the click to the pending delegate and forgets it; nothing when none is pending.
    void onAlertViewClicked(int tag, int button);

private:
    ExtentionManager() = default;
    ~ExtentionManager() = default;

    static ExtentionManager* instance_;

    HostObjectRef host_;
    struct MethodHandles {
        jmethodID moreGames = nullptr;
        jmethodID showDialog = nullptr;
    };
    MethodHandles methods_;
    AlertViewDelegate* pendingAlert_ = nullptr;
};
