/*
 * Keeps a host object usable after the JNI call that handed it over, by holding global references.
 * A bind() starts from nothing, takes the class, checks the methods on it and takes the object
 * last, so a non-null object() means that every step went through.
 */
#include "utils/HostObjectRef.h"

#include "utils/PlatformLog.h"

HostObjectRef::~HostObjectRef() {
    release();
}

void HostObjectRef::release() {
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    helper->deleteGlobalRef(object_);
    helper->deleteGlobalRef(class_);
    object_ = nullptr;
    class_ = nullptr;
}

bool HostObjectRef::bind(JNIEnv* env, jobject object, std::span<const QV_JNI_Helper::HostMethod> methods,
                         const char* keepFailure) {
    release();
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    jclass hostClass = env->GetObjectClass(object);
    if (!hostClass) {
        platformLog("get QVSystemFunction class Failed!");
        return false;
    }
    class_ = static_cast<jclass>(helper->makeGlobalRef(env, hostClass));
    if (!QV_JNI_Helper::lookUpMethods(env, class_, methods)) {
        // The class reference stays until the next bind, a release or the destructor, while
        // object() remains null.
        return false;
    }
    object_ = helper->makeGlobalRef(env, object);
    if (!object_) {
        platformLog("%s", keepFailure);
        return false;
    }
    return true;
}
