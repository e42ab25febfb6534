/*
 * Holds the host's extension object with its method handles, and brings the answer to a host alert
 * back to the delegate waiting for it. The instance is made on demand, so a call after destroy()
 * gets a fresh one with no object and no pending delegate.
 */
#include "utils/ExtentionManager.h"

#include "utils/PlatformLog.h"

ExtentionManager* ExtentionManager::instance_ = nullptr;

ExtentionManager* ExtentionManager::getInstance() {
    if (!instance_) {
        instance_ = new ExtentionManager();
    }
    return instance_;
}

void ExtentionManager::destroy() {
    delete instance_;
    instance_ = nullptr;
}

bool ExtentionManager::init(JNIEnv* env, jobject object) {
    platformLog("%s", "bool ExtentionManager::init(JNIEnv*, jobject)");
    // The bind below can return before it looks up a method; handles from an earlier init would
    // then outlast their object.
    methods_ = {};
    const QV_JNI_Helper::HostMethod methods[] = {
        {"moreGames", "()Ljava/lang/String;", "get MethodGetMoreGame failed!", &methods_.moreGames},
        {"showDialog",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "get MethodShowAlertView failed!", &methods_.showDialog},
    };
    return host_.bind(env, object, methods, "keep ExtentionFunc object Failed!");
}

void ExtentionManager::onAlertViewClicked(int tag, int button) {
    if (!pendingAlert_) {
        return;
    }
    platformLog("get onAlertViewClickatIndex class succeed!=======jni");
    AlertViewDelegate* delegate = pendingAlert_;
    // Forgotten before the call, so that a delegate which sets the next pending alert from its
    // handler does not lose it.
    pendingAlert_ = nullptr;
    delegate->onAlertViewClickatIndex(tag, button);
}
