#pragma once

#include "utils/QV_JNI_Helper.h"

#include <jni.h>

#include <span>

// A host object and its class, kept as global references while the object has every method asked of it.
class HostObjectRef {
public:
    HostObjectRef() = default;
    ~HostObjectRef();
    HostObjectRef(const HostObjectRef&) = delete;
    HostObjectRef& operator=(const HostObjectRef&) = delete;

    // Drops what an earlier bind kept, looks the methods up in order and keeps the object only when all are
    // there; keepFailure is logged when the object itself cannot be kept.
    bool bind(JNIEnv* env, jobject object, std::span<const QV_JNI_Helper::HostMethod> methods,
              const char* keepFailure);
    // Drops both references; harmless when none is kept.
    void release();
    // Null until a bind succeeds.
    [[nodiscard]] jobject object() const { return object_; }

private:
    jclass class_ = nullptr;
    jobject object_ = nullptr;
};
