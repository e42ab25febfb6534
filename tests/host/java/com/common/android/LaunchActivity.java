package com.common.android;

/** The host's launch activity, as far as the native library sees it. */
public class LaunchActivity {
    public native void nativeInit();

    public native void nativeFinalize();
}
