package com.common.android.jni;

/** The host's service object; the services themselves are the methods of its subclasses. */
public class QVSystemFunction {
    public native void nativeInit();

    public native void nativeDestroy();
}
