package com.common.android;

/**
 * The host's renderer, on whose thread the game runs: it tells the native library when its drawing surface
 * is made and changes size, runs the frames, and hands over the activity's touches, back key, pause and
 * resume. Points are surface pixels, origin top-left.
 */
public class PetHouseRenderer {
    public native void nativeInit(int widthPixels, int heightPixels);

    public native void nativeOnSurfaceChanged(int widthPixels, int heightPixels);

    /** One frame at the host's frame time; false once the game has ended and the activity should finish. */
    public native boolean nativeRender(long frameTimeNanos);

    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public native void nativeBackKey();

    public native void nativeOnPause();

    public native void nativeOnResume();
}
