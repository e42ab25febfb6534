// The native entry points the host app calls, named after its classes.
#include "utils/ExtentionManager.h"
#include "utils/NativeGame.h"
#include "utils/PlatformLog.h"
#include "utils/QV_JNI_Helper.h"
#include "utils/SurfaceLifecycle.h"
#include "utils/SystemFunctionManager.h"

#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The touches of one host call, as parallel arrays of ids and pixel points; pairs past the shortest array
// are dropped.
std::vector<NativeGame::TouchPoint> touchesOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // A missing array counts as no touches; JNI must not be asked for the length of a null array.
    if (!ids || !xs || !ys) {
        return {};
    }
    // With 3 ids, 3 x values and 2 y values the count is 2, so the region reads below stay inside
    // all three arrays.
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> idValues(static_cast<size_t>(count));
    std::vector<jfloat> xValues(idValues.size());
    std::vector<jfloat> yValues(idValues.size());
    // These calls copy into the vectors' own memory, so there is nothing to hand back to the
    // virtual machine afterwards.
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    std::vector<NativeGame::TouchPoint> touches;
    for (size_t i = 0; i < idValues.size(); ++i) {
        touches.push_back({idValues[i], xValues[i], yValues[i]});
    }
    return touches;
}

// Runs the call on the game once it has started; before that (or without a game) the call goes nowhere.
template <typename Call> void withRunningGame(Call call) {
    // The game is asked for at each call and not kept, so an event that comes before the start is
    // dropped and not stored for later.
    if (NativeGame* game = SurfaceLifecycle::runningGame()) {
        call(*game);
    }
}

// Hands the touches of one host call to the running game, when there are any.
void sendTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                 void (NativeGame::*handle)(std::span<const NativeGame::TouchPoint>)) {
    // The arrays are read inside the callback, so touches that come before the start cost no
    // copying. An empty batch stops here and never reaches the game.
    withRunningGame([&](NativeGame& game) {
        if (const auto touches = touchesOf(env, ids, xs, ys); !touches.empty()) {
            (game.*handle)(touches);
        }
    });
}

} // namespace

extern "C" {

// The virtual machine calls this once it has loaded the library. Its pointer may be kept and used
// from any thread, while a JNIEnv belongs to a single thread. The returned value names the JNI
// version this library asks for.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    QV_JNI_Helper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Hands over the environment of the calling thread; the virtual machine itself was stored when the
// library was loaded.
JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeInit(JNIEnv* env, jobject) {
    platformLog("%s", "void Java_com_common_android_LaunchActivity_nativeInit(JNIEnv*, jobject)");
    QV_JNI_Helper::getInstance()->init(env);
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeSetAssetRoot(JNIEnv* env, jobject,
                                                                                 jstring directory) {
    // Asks for the installed game and not the running one, because the asset root has to be set
    // before the game starts.
    NativeGame* game = SurfaceLifecycle::installedGame();
    // A null directory, or a string the virtual machine cannot convert, leaves the asset root as
    // it was.
    const char* chars = directory ? env->GetStringUTFChars(directory, nullptr) : nullptr;
    if (!chars) {
        return;
    }
    // The characters belong to the virtual machine, so they are copied before the release; the
    // release is needed even when there is no game to tell.
    const std::string path(chars);
    env->ReleaseStringUTFChars(directory, chars);
    if (game) {
        game->setAssetRoot(path);
    }
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeFinalize(JNIEnv*, jobject) {
    QV_JNI_Helper::getInstance()->finalize();
}

// The Java object whose native method was called is itself the service object the manager gets.
JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeInit(JNIEnv* env, jobject object) {
    SystemFunctionManager::getInstance()->init(env, object);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionManager::destroy();
}

// The calling object is the one to keep. It must offer both moreGames and showDialog with the
// expected signatures, or the manager stays without an object.
JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeinit(JNIEnv* env,
                                                                                   jobject object) {
    ExtentionManager::getInstance()->init(env, object);
}

// The pending alert delegate goes with the instance, so a click that comes later finds nobody
// waiting and does nothing.
JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativedestory(JNIEnv*, jobject) {
    ExtentionManager::destroy();
}

// The tag goes through unchanged, so the delegate can tell which alert was answered.
JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativePositiveClicked(JNIEnv*,
                                                                                              jobject,
                                                                                              jint tag) {
    ExtentionManager::getInstance()->onAlertViewClicked(tag, 1);
}

// Uses up the pending delegate just as a positive press does: whichever button is reported first
// is the only one it hears.
JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeNegativeClicked(JNIEnv*,
                                                                                              jobject,
                                                                                              jint tag) {
    ExtentionManager::getInstance()->onAlertViewClicked(tag, 0);
}

// Goes to the surface lifecycle and not through withRunningGame, which would drop the call, as no
// game is running before the first surface.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                           jint height) {
    SurfaceLifecycle::surfaceCreated(width, height);
}

// A size reported before the start is dropped.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeOnSurfaceChanged(JNIEnv*, jobject,
                                                                                       jint width,
                                                                                       jint height) {
    withRunningGame([&](NativeGame& game) { game.surfaceSizeChanged(width, height); });
}

// The result tells the host whether to go on asking for frames. Installed but not yet started
// gives true with nothing drawn, no game at all gives false, and a running game answers for
// itself, with false once it has ended.
JNIEXPORT jboolean JNICALL Java_com_common_android_PetHouseRenderer_nativeRender(JNIEnv*, jobject,
                                                                                 jlong frameTimeNanos) {
    // Before the start the game is still to come; without a game there is nothing to run.
    NativeGame* game = SurfaceLifecycle::runningGame();
    if (!game) {
        return SurfaceLifecycle::installedGame() ? JNI_TRUE : JNI_FALSE;
    }
    return game->drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

// Begin and end carry a single touch as plain values, so they need no array copying; move and
// cancel come as batches.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                   jfloat x, jfloat y) {
    withRunningGame([&](NativeGame& game) { game.touchBegan({id, x, y}); });
}

// Entries with the same index in the three arrays describe one finger.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeTouchesMove(JNIEnv* env, jobject,
                                                                                  jintArray ids,
                                                                                  jfloatArray xs,
                                                                                  jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &NativeGame::touchesMoved);
}

JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                                 jfloat x, jfloat y) {
    withRunningGame([&](NativeGame& game) { game.touchEnded({id, x, y}); });
}

// Cancelled touches keep a handler of their own, so the game can tell them from fingers that were
// lifted.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeTouchesCancel(JNIEnv* env, jobject,
                                                                                    jintArray ids,
                                                                                    jfloatArray xs,
                                                                                    jfloatArray ys) {
    sendTouches(env, ids, xs, ys, &NativeGame::touchesCancelled);
}

// Nothing is returned, so the host does not learn from this call what the game did with the key.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeBackKey(JNIEnv*, jobject) {
    withRunningGame([](NativeGame& game) { game.backKey(); });
}

JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeOnPause(JNIEnv*, jobject) {
    withRunningGame([](NativeGame& game) { game.pause(); });
}

// Dropping a resume that comes before the start does no harm to the timing: the first frame has no
// earlier frame time to measure from.
JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeOnResume(JNIEnv*, jobject) {
    withRunningGame([](NativeGame& game) { game.resume(); });
}

} // extern "C"
