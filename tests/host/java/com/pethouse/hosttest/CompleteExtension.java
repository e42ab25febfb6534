package com.pethouse.hosttest;

/** An extension object offering both methods the native library looks up. */
class CompleteExtension extends ExtensionWithoutDialog {
    public void showDialog(String title, String message, String positive, String negative, String tag) {
        HostCalls.record("showDialog");
    }
}
