#pragma once

#include "utils/HostObjectRef.h"

#include <jni.h>

// The host app's service object and its methods, looked up once. Created with new on first use with every
// field null; destroy() releases it.
class SystemFunctionManager {
public:
    static SystemFunctionManager* getInstance();
    // Releases both host references and the instance; harmless when there is none.
    static void destroy();

    // Looks up every host method in order and keeps the object only when all are there, so that requests
    // reach the host only after a fully successful init. A new init first drops what an earlier one kept.
    bool init(JNIEnv* env, jobject object);

    // Each calls its host method, or only logs a failure line while there is no host object.
    void doNewsBlast();
    void showMoreGame();
    void endAnalytics();

private:
    SystemFunctionManager() = default;
    ~SystemFunctionManager() = default;
    // operation names the request in the log lines; the call line is written only when logCall is set.
    void callHost(jmethodID method, const char* operation, bool logCall);

    static SystemFunctionManager* instance_;

    HostObjectRef host_;
    // One handle per host method; "rating" is looked up twice, the second time for rate-us.
    struct MethodHandles {
        jmethodID sendMailByIntent = nullptr;
        jmethodID popAlertDialog = nullptr;
        jmethodID makeToast = nullptr;
        jmethodID showMoreGame = nullptr;
        jmethodID go2MarketDetail = nullptr;
        jmethodID rating = nullptr;
        jmethodID contactUs = nullptr;
        jmethodID sendEmailAndAssetPic = nullptr;
        jmethodID sendEmailAndFilePic = nullptr;
        jmethodID getSdCardPath = nullptr;
        jmethodID checkNetworkAvailable = nullptr;
        jmethodID isTabletAvailable = nullptr;
        jmethodID densityScale = nullptr;
        jmethodID rateUs = nullptr;
        jmethodID newsBlast = nullptr;
        jmethodID endSession = nullptr;
        jmethodID refreshDCIM = nullptr;
    };
    MethodHandles methods_;
};
