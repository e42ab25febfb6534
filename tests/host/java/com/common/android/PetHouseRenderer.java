package com.common.android;

/** The host's renderer: tells the native library each time its drawing surface is created. */
public class PetHouseRenderer {
    public native void nativeInit(int widthPixels, int heightPixels);
}
