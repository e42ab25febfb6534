// Native side of the Java host test: makes the game's requests and watches what the bridge does.
#include "utils/ExtentionManager.h"
#include "utils/NativeGame.h"
#include "utils/SurfaceLifecycle.h"
#include "utils/SystemFunctionManager.h"

#include <jni.h>

#include <cstdio>
#include <string>

namespace {

// Both records only grow: nothing here empties them, so each read from Java returns everything
// noted so far.
std::string surfaceEvents;
std::string alertClicks;

class RecordingAlertDelegate : public AlertViewDelegate {
public:
    // Button 1 of the alert with tag 3 adds "3:1;".
    void onAlertViewClickatIndex(int tag, int button) override {
        alertClicks += std::to_string(tag) + ":" + std::to_string(button) + ";";
    }
};

// Lives as long as the process, because its address is handed to the manager and a click may come
// after the call that set it.
RecordingAlertDelegate alertDelegate;

// Touch 1 at (10, 20.25) becomes "1@10,20.25"; %g leaves out trailing zeros, so the Java side
// compares short numbers.
std::string pointText(const NativeGame::TouchPoint& touch) {
    char text[64];
    std::snprintf(text, sizeof text, "%d@%g,%g", touch.id, touch.x, touch.y);
    return text;
}

// A space goes before each touch but the first, as in "0@5,6 1@7,8". No touches give an empty
// text, and the call is then noted as "moved ;".
std::string pointsText(std::span<const NativeGame::TouchPoint> touches) {
    std::string text;
    for (const NativeGame::TouchPoint& touch : touches) {
        text += (text.empty() ? "" : " ") + pointText(touch);
    }
    return text;
}

// Writes down every call the host's entry points make on the game, one "name arguments;" each.
class RecordingGame : public NativeGame {
public:
    void setAssetRoot(const std::string& directory) override { note("assets " + directory); }
    void start(int width, int height) override {
        note("start " + std::to_string(width) + "x" + std::to_string(height));
    }
    void restoreDrawing() override { note("restore"); }
    void surfaceSizeChanged(int width, int height) override {
        note("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    // The frame time is written in full, so the test can check that it arrives unaltered. The
    // answer is true for every frame.
    bool drawFrame(std::int64_t frameTimeNanos) override {
        note("frame " + std::to_string(frameTimeNanos));
        return true;
    }
    void touchBegan(const TouchPoint& touch) override { note("began " + pointText(touch)); }
    void touchesMoved(std::span<const TouchPoint> touches) override { note("moved " + pointsText(touches)); }
    void touchEnded(const TouchPoint& touch) override { note("ended " + pointText(touch)); }
    void touchesCancelled(std::span<const TouchPoint> touches) override {
        note("cancelled " + pointsText(touches));
    }
    void backKey() override { note("back"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }

private:
    // The closing semicolon parts the calls, so their order can be read from the one text: "start
    // 800x600;pause;resume;".
    static void note(const std::string& call) { surfaceEvents += call + ";"; }
};

// Static like the alert delegate, since the surface code is given its address and calls it later.
RecordingGame recordingGame;

// The new string is a local reference, which the JVM releases once the native method has returned
// to Java.
jstring toJava(JNIEnv* env, const std::string& text) {
    return env->NewStringUTF(text.c_str());
}

} // namespace

extern "C" {

// Java finds these functions by their names, made of package, class and method, so a rename on
// either side must be made on both. The jclass argument means that the Java methods are static.
JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestNewsBlast(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->doNewsBlast();
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestMoreGame(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->showMoreGame();
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_requestEndAnalytics(JNIEnv*, jclass) {
    SystemFunctionManager::getInstance()->endAnalytics();
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_recordSurfaceEvents(JNIEnv*, jclass) {
    // Calls are recorded from here on, so the Java test asks for this before it drives the
    // surface.
    SurfaceLifecycle::install(&recordingGame);
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_BridgeProbe_surfaceEvents(JNIEnv* env, jclass) {
    return toJava(env, surfaceEvents);
}

JNIEXPORT void JNICALL Java_com_pethouse_hosttest_BridgeProbe_awaitAlertClick(JNIEnv*, jclass) {
    // Has to come before the click is delivered, or the recording delegate is not the one pending.
    ExtentionManager::getInstance()->setPendingAlertDelegate(&alertDelegate);
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_BridgeProbe_alertClicks(JNIEnv* env, jclass) {
    return toJava(env, alertClicks);
}

} // extern "C"
