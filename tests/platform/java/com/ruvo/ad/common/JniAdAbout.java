package com.ruvo.ad.common;

import com.ruvo.test.CallLog;

/** A test ad service: records every call; a shown video reports the result the test chose. */
public final class JniAdAbout {
    private static final JniAdAbout INSTANCE = new JniAdAbout();
    private static volatile boolean hasVideo = true;
    private static volatile int videoResult = 1;

    public static JniAdAbout getIntance() {
        return INSTANCE;
    }

    public static void setHasVideo(boolean value) {
        hasVideo = value;
    }

    public static void setVideoResult(int value) {
        videoResult = value;
    }

    public boolean getHasAD(int type) {
        CallLog.add("getHasAD " + type);
        return hasVideo && type == 5;
    }

    public boolean getAdIsShow(int type) {
        CallLog.add("getAdIsShow " + type);
        return false;
    }

    public float getAdViewHeight(int type) {
        CallLog.add("getAdViewHeight " + type);
        return 300f;
    }

    public void setViewInfo(int type, int x, int y, int width, int height) {
        CallLog.add("setViewInfo " + type + " " + x + " " + y + " " + width + " " + height);
    }

    public void openUrlWithWebView(String url) {
        CallLog.add("openUrlWithWebView " + url);
    }

    public void sendMail(String to, String subject, String body) {
        CallLog.add("sendMail " + to + "|" + subject + "|" + body);
    }

    public void showRateGame() {
        CallLog.add("showRateGame");
    }

    /** A video reports its result from a thread of its own, as a phone's player does. */
    public void showAD(int type) throws InterruptedException {
        CallLog.add("showAD " + type);
        if (type == 5) {
            Thread player = new Thread(() -> nativePlayRewardResult(videoResult), "platform-video");
            player.start();
            player.join();
        }
    }

    public void hideAD(int type) {
        CallLog.add("hideAD " + type);
    }

    public static native void nativePlayRewardResult(int result);

    public static native void nativeRateGameResult();
}
