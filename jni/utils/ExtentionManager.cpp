#include "utils/ExtentionManager.h"

#include "utils/PlatformLog.h"
#include "utils/QV_JNI_Helper.h"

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

ExtentionManager::~ExtentionManager() {
    release();
}

void ExtentionManager::release() {
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    helper->deleteGlobalRef(hostObject_);
    helper->deleteGlobalRef(hostClass_);
    hostObject_ = nullptr;
    hostClass_ = nullptr;
    moreGames_ = nullptr;
    showDialog_ = nullptr;
}

bool ExtentionManager::init(JNIEnv* env, jobject object) {
    platformLog("%s", "bool ExtentionManager::init(JNIEnv*, jobject)");
    release();
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    jclass hostClass = env->GetObjectClass(object);
    if (!hostClass) {
        platformLog("get QVSystemFunction class Failed!");
        return false;
    }
    hostClass_ = static_cast<jclass>(helper->makeGlobalRef(env, hostClass));
    const QV_JNI_Helper::HostMethod methods[] = {
        {"moreGames", "()Ljava/lang/String;", "get MethodGetMoreGame failed!", &moreGames_},
        {"showDialog",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "get MethodShowAlertView failed!", &showDialog_},
    };
    if (!QV_JNI_Helper::lookUpMethods(env, hostClass_, methods)) {
        return false;
    }
    hostObject_ = helper->makeGlobalRef(env, object);
    if (!hostObject_) {
        platformLog("keep ExtentionFunc object Failed!");
        return false;
    }
    return true;
}

void ExtentionManager::onAlertViewClicked(int tag, int button) {
    if (!pendingAlert_) {
        return;
    }
    platformLog("get onAlertViewClickatIndex class succeed!=======jni");
    AlertViewDelegate* delegate = pendingAlert_;
    pendingAlert_ = nullptr;
    delegate->onAlertViewClickatIndex(tag, button);
}
