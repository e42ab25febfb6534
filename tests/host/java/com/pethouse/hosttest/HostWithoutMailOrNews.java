package com.pethouse.hosttest;

import com.common.android.jni.QVSystemFunction;

/** A service object lacking "sendMailByIntent" (looked up first) and "newsBlast" (looked up later). */
class HostWithoutMailOrNews extends QVSystemFunction {
    public void popAlertDialog(String message) { HostCalls.record("popAlertDialog"); }
    public void makeToast(String message) { HostCalls.record("makeToast"); }
    public void showMoreGame() { HostCalls.record("showMoreGame"); }
    public void go2MarketDetail(String packageName) { HostCalls.record("go2MarketDetail"); }
    public void rating() { HostCalls.record("rating"); }
    public void contactUs() { HostCalls.record("contactUs"); }
    public void sendEmailAndAssetPic(String subject, String body, String picture) {
        HostCalls.record("sendEmailAndAssetPic");
    }
    public void sendEmailAndFilePic(String subject, String body, String picture) {
        HostCalls.record("sendEmailAndFilePic");
    }
    public String getSdCardPath() { return "/sdcard"; }
    public boolean checkNetworkAvailable() { return true; }
    public boolean isTabletAvailable() { return false; }
    public float densityScale() { return 1.0f; }
    public void endSession() { HostCalls.record("endSession"); }
    public void refreshDCIM(String path) { HostCalls.record("refreshDCIM"); }
}
