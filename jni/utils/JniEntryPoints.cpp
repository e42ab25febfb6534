// The native entry points the host app calls, named after its classes.
#include "utils/ExtentionManager.h"
#include "utils/PlatformLog.h"
#include "utils/QV_JNI_Helper.h"
#include "utils/SurfaceLifecycle.h"
#include "utils/SystemFunctionManager.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    QV_JNI_Helper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeInit(JNIEnv* env, jobject) {
    platformLog("%s", "void Java_com_common_android_LaunchActivity_nativeInit(JNIEnv*, jobject)");
    QV_JNI_Helper::getInstance()->init(env);
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeFinalize(JNIEnv*, jobject) {
    QV_JNI_Helper::getInstance()->finalize();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeInit(JNIEnv* env, jobject object) {
    SystemFunctionManager::getInstance()->init(env, object);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionManager::destroy();
}

JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeinit(JNIEnv* env,
                                                                                   jobject object) {
    ExtentionManager::getInstance()->init(env, object);
}

JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativedestory(JNIEnv*, jobject) {
    ExtentionManager::destroy();
}

JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativePositiveClicked(JNIEnv*,
                                                                                              jobject,
                                                                                              jint tag) {
    ExtentionManager::getInstance()->onAlertViewClicked(tag, 1);
}

JNIEXPORT void JNICALL Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeNegativeClicked(JNIEnv*,
                                                                                              jobject,
                                                                                              jint tag) {
    ExtentionManager::getInstance()->onAlertViewClicked(tag, 0);
}

JNIEXPORT void JNICALL Java_com_common_android_PetHouseRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                           jint height) {
    SurfaceLifecycle::surfaceCreated(width, height);
}

} // extern "C"
