package com.pethouse.hosttest;

/** Loads the bridge, makes the game's requests and watches what the bridge does. */
final class BridgeProbe {
    private BridgeProbe() {}

    static void load() {
        System.loadLibrary("host_bridge_jni");
        System.loadLibrary("host_bridge_probe");
    }

    static native void requestNewsBlast();

    static native void requestMoreGame();

    static native void requestEndAnalytics();

    /** From now on the drawing-surface hooks record "start WxH;" and "restore;". */
    static native void recordSurfaceEvents();

    static native String surfaceEvents();

    /** The next alert click is recorded as "tag:button;". */
    static native void awaitAlertClick();

    static native String alertClicks();
}
