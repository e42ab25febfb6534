/*
 * Keeps the Java machine in a static pointer and derives from it the environment of whichever
 * thread asks. setJavaVM() or init() must have stored the machine before getJNIEnv() can succeed.
 * The reference helpers that take no environment fetch one there and then share the code of those
 * that do.
 */
#include "utils/QV_JNI_Helper.h"

#include "utils/PlatformLog.h"

JavaVM* QV_JNI_Helper::javaVM_ = nullptr;
QV_JNI_Helper* QV_JNI_Helper::instance_ = nullptr;

QV_JNI_Helper* QV_JNI_Helper::getInstance() {
    if (!instance_) {
        instance_ = new QV_JNI_Helper();
    }
    return instance_;
}

void QV_JNI_Helper::setJavaVM(JavaVM* vm) {
    javaVM_ = vm;
}

QV_JNI_Helper::~QV_JNI_Helper() {
    // The pointer is static but ends with the instance: after finalize(), getJNIEnv() returns null
    // until a machine is stored again.
    javaVM_ = nullptr;
}

void QV_JNI_Helper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || !vm) {
        platformLog("get JavaVM Failed!");
        return;
    }
    // Reached only on success, so a failed lookup leaves the machine stored earlier in place.
    javaVM_ = vm;
}

JNIEnv* QV_JNI_Helper::getJNIEnv() {
    if (!javaVM_) {
        platformLog("get JNIEnv Failed! no JavaVM");
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    JNIEnv* env = nullptr;
    // The phone's interface declares the environment pointer with its own type.
#ifdef __ANDROID__
    const jint attached = javaVM_->AttachCurrentThread(&env, &args);
#else
    const jint attached = javaVM_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) {
        platformLog("get JNIEnv Failed! AttachCurrentThread");
        return nullptr;
    }
    return env;
}

jobject QV_JNI_Helper::makeGlobalRef(JNIEnv* env, jobject localRef) {
    if (!localRef || !env) {
        return nullptr;
    }
    // The global reference is made while the local one still holds the object; the caller must not
    // use localRef afterwards.
    jobject globalRef = env->NewGlobalRef(localRef);
    env->DeleteLocalRef(localRef);
    return globalRef;
}

jobject QV_JNI_Helper::makeGlobalRef(jobject localRef) {
    return localRef ? makeGlobalRef(getJNIEnv(), localRef) : nullptr;
}

void QV_JNI_Helper::deleteGlobalRef(JNIEnv* env, jobject globalRef) {
    if (globalRef && env) {
        env->DeleteGlobalRef(globalRef);
    }
}

void QV_JNI_Helper::deleteGlobalRef(jobject globalRef) {
    if (globalRef) {
        deleteGlobalRef(getJNIEnv(), globalRef);
    }
}

bool QV_JNI_Helper::lookUpMethods(JNIEnv* env, jclass hostClass, std::span<const HostMethod> methods) {
    // Handles found before a missing one stay filled in, so after false the caller must not take
    // them for a complete set.
    for (const HostMethod& method : methods) {
        *method.handle = env->GetMethodID(hostClass, method.name, method.signature);
        if (!*method.handle) {
            // A missing method raises NoSuchMethodError, which would otherwise reach the host's caller.
            env->ExceptionClear();
            platformLog("%s", method.missingMessage);
            return false;
        }
    }
    return true;
}

void QV_JNI_Helper::finalize() {
    delete instance_;
    instance_ = nullptr;
}
