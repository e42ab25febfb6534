package com.pethouse.hosttest;

import java.util.ArrayList;
import java.util.List;

/** Every host method the native library called, in order, with the thread it called on. */
final class HostCalls {
    private static final List<String> names = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();

    private HostCalls() {}

    static synchronized void record(String name) {
        names.add(name);
        threads.add(Thread.currentThread().getName());
    }

    static synchronized List<String> names() { return new ArrayList<>(names); }

    static synchronized String lastThread() {
        return threads.isEmpty() ? "" : threads.get(threads.size() - 1);
    }
}
