#pragma once

#include <jni.h>

#include <span>

// Keeps the host's virtual machine and gives every calling thread its environment. Created with new on
// first use; finalize() destroys it.
class QV_JNI_Helper {
public:
    // A host method to look up: where its handle goes and what to log when the host lacks it.
    struct HostMethod {
        const char* name;
        const char* signature;
        const char* missingMessage;
        jmethodID* handle;
    };

    static QV_JNI_Helper* getInstance();
    // The machine the library was loaded into, known before any host object calls in.
    static void setJavaVM(JavaVM* vm);

    // Stores the machine of the environment.
    void init(JNIEnv* env);
    // Attaches the calling thread (harmless when it already is); null when there is no machine or attaching
    // fails.
    JNIEnv* getJNIEnv();
    // Turns a local reference into a global one and releases the local one; null in, null out.
    jobject makeGlobalRef(JNIEnv* env, jobject localRef);
    jobject makeGlobalRef(jobject localRef);
    // Null is ignored.
    void deleteGlobalRef(JNIEnv* env, jobject globalRef);
    void deleteGlobalRef(jobject globalRef);
    // Looks the methods up in order; at the first one missing it logs its message, leaves the host without a
    // pending error and stops.
    static bool lookUpMethods(JNIEnv* env, jclass hostClass, std::span<const HostMethod> methods);
    // Destroys the instance; the stored machine goes with it.
    void finalize();

private:
    QV_JNI_Helper() = default;
    ~QV_JNI_Helper();

    static JavaVM* javaVM_;
    static QV_JNI_Helper* instance_;
};
