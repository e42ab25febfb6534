package com.org.kestrow.extentionfunc;

/** The host's extension object; its services are the methods of its subclasses. */
public class ExtentionFunc {
    public native void nativeinit();

    public native void nativedestory();

    public native void nativePositiveClicked(int tag);

    public native void nativeNegativeClicked(int tag);
}
