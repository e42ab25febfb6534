package com.pethouse.hosttest;

/** The process's stderr, where the bridge and the game log, caught in a temporary file. */
final class LogCapture {
    private LogCapture() {}

    static void load() {
        System.loadLibrary("host_log_capture");
    }

    /** Until stop, stderr goes to the file. */
    static native void start();

    /** What was logged since start. */
    static native String stop();
}
