package com.common.android;

/** The host's launch activity, as far as the native library sees it. */
public class LaunchActivity {
    public native void nativeInit();

    /** The folder holding the game's asset tree, before the renderer's first surface. */
    public native void nativeSetAssetRoot(String directory);

    public native void nativeFinalize();
}
