package com.pethouse.hosttest;

/** A service object offering every method the native library looks up. */
class CompleteHost extends HostWithoutMailOrNews {
    public void sendMailByIntent(String subject, String body) { HostCalls.record("sendMailByIntent"); }
    public void newsBlast() { HostCalls.record("newsBlast"); }
}
