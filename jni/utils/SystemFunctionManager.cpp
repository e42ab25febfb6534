/*
 * Turns the game's requests into calls on a Java object. init() resolves the method handles into
 * methods_ and passes the object to host_; until that has succeeded, requests end in a log line.
 * The three requests share callHost(), which fetches the calling thread's environment, makes the
 * call and clears whatever the host threw.
 */
#include "utils/SystemFunctionManager.h"

#include "utils/PlatformLog.h"
#include "utils/QV_JNI_Helper.h"

SystemFunctionManager* SystemFunctionManager::instance_ = nullptr;

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!instance_) {
        instance_ = new SystemFunctionManager();
    }
    return instance_;
}

// The next getInstance() builds an empty manager, which needs its own init() before requests reach
// a host.
void SystemFunctionManager::destroy() {
    delete instance_;
    instance_ = nullptr;
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
    platformLog("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    // Old handles are cleared first, so none from an earlier host can remain where this lookup
    // stops short.
    methods_ = {};
    constexpr const char* kText = "(Ljava/lang/String;)V";
    constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
    constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // Name and signature must match the Java method exactly: "()Z" takes nothing and returns a
    // boolean, "()F" a float. The Java name may differ from the request's, as endAnalytics() calls
    // "endSession".
    const QV_JNI_Helper::HostMethod methods[] = {
        {"sendMailByIntent", kTwoTexts, "get Method SendEmail id Failed!", &methods_.sendMailByIntent},
        {"popAlertDialog", kText, "get Method popAlertDialog id Failed!", &methods_.popAlertDialog},
        {"makeToast", kText, "get Method makeToast id Failed!", &methods_.makeToast},
        {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!", &methods_.showMoreGame},
        {"go2MarketDetail", kText, "get MethodGo2MarketDetail id Failed!", &methods_.go2MarketDetail},
        {"rating", "()V", "get MethodRating id Failed!", &methods_.rating},
        {"contactUs", "()V", "get MethodContactUs id Failed!", &methods_.contactUs},
        {"sendEmailAndAssetPic", kThreeTexts, "get MethodSendEmailAndAssetPic id Failed!",
         &methods_.sendEmailAndAssetPic},
        {"sendEmailAndFilePic", kThreeTexts, "get MethodSendEmailAndFilePic id Failed!",
         &methods_.sendEmailAndFilePic},
        {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!",
         &methods_.getSdCardPath},
        {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!",
         &methods_.checkNetworkAvailable},
        {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!", &methods_.isTabletAvailable},
        {"densityScale", "()F", "get MethodDensityScale id Failed!", &methods_.densityScale},
        {"rating", "()V", "get MethodRateUs id Failed!", &methods_.rateUs},
        {"newsBlast", "()V", "get MethodNewsBlast id Failed!", &methods_.newsBlast},
        {"endSession", "()V", "get MethodEndAnalytics id Failed!", &methods_.endSession},
        {"refreshDCIM", kText, "get MethodRefreshDCIM id Failed!", &methods_.refreshDCIM},
    };
    return host_.bind(env, object, methods, "keep QVSystemFunction object Failed!");
}

void SystemFunctionManager::doNewsBlast() {
    callHost(methods_.newsBlast, "doNewsBlast", true);
}

void SystemFunctionManager::showMoreGame() {
    callHost(methods_.showMoreGame, "showMoreGame", false);
}

void SystemFunctionManager::endAnalytics() {
    callHost(methods_.endSession, "endAnalytics", true);
}

void SystemFunctionManager::callHost(jmethodID method, const char* operation, bool logCall) {
    // Only the object is checked, not the method; this relies on init() keeping an object only
    // once every handle was found.
    if (!host_.object()) {
        platformLog("SystemFunctionManager::%s() failed!", operation);
        return;
    }
    if (logCall) {
        platformLog("%s %s", operation, __FILE_NAME__);
    }
    // An environment belongs to one thread, so it is fetched for each call and not stored.
    JNIEnv* env = QV_JNI_Helper::getInstance()->getJNIEnv();
    if (!env) {
        return;
    }
    // No arguments are passed and no result is read, so only handles looked up as "()V" may come
    // through here.
    env->CallVoidMethod(host_.object(), method);
    // A host that throws loses only this request; the error must not stay pending in the game's thread.
    if (env->ExceptionCheck()) {
        // Describing prints the pending exception and therefore has to come before clearing it.
        env->ExceptionDescribe();
        env->ExceptionClear();
        platformLog("SystemFunctionManager::%s() the host threw!", operation);
    }
}
