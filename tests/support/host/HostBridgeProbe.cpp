// Native side of the Java host test: makes the game's requests and watches what the bridge does.
#include "utils/ExtentionManager.h"
#include "utils/SurfaceLifecycle.h"
#include "utils/SystemFunctionManager.h"

#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

FILE* capture = nullptr;
int savedStderr = -1;
std::string surfaceEvents;
std::string alertClicks;

class RecordingAlertDelegate : public AlertViewDelegate {
public:
    void onAlertViewClickatIndex(int tag, int button) override {
        alertClicks += std::to_string(tag) + ":" + std::to_string(button) + ";";
    }
};

RecordingAlertDelegate alertDelegate;

jstring toJava(JNIEnv* env, const std::string& text) {
    return env->NewStringUTF(text.c_str());
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestNewsBlast(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->doNewsBlast();
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestMoreGame(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->showMoreGame();
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestEndAnalytics(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->endAnalytics();
}

// The bridge's log lines go to stderr; while capturing, stderr is a temporary file.
JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_startLogCapture(JNIEnv*, jclass) {
    std::fflush(stderr);
    capture = std::tmpfile();
    savedStderr = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_BridgeProbe_stopLogCapture(JNIEnv* env, jclass) {
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(capture);
    return toJava(env, text);
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_recordSurfaceEvents(JNIEnv*, jclass) {
    SurfaceLifecycle::setHooks(
        [](int width, int height) {
            surfaceEvents += "start " + std::to_string(width) + "x" + std::to_string(height) + ";";
        },
        [] { surfaceEvents += "restore;"; });
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_BridgeProbe_surfaceEvents(JNIEnv* env, jclass) {
    return toJava(env, surfaceEvents);
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_awaitAlertClick(JNIEnv*, jclass) {
    ExtentionManager::getInstance()->setPendingAlertDelegate(&alertDelegate);
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_BridgeProbe_alertClicks(JNIEnv* env, jclass) {
    return toJava(env, alertClicks);
}

} // extern "C"
