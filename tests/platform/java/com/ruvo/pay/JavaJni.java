package com.ruvo.pay;

import com.ruvo.test.CallLog;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/** A test platform service: records every call and answers what the test set up. */
public final class JavaJni {
    private static final JavaJni INSTANCE = new JavaJni();
    private static volatile boolean withoutInstance;
    private static volatile boolean failing;
    private static volatile String commonInfo = "";
    private static final List<Thread> SENDERS = new ArrayList<>();

    public static JavaJni getIntance() {
        return withoutInstance ? null : INSTANCE;
    }

    public static void setWithoutInstance(boolean value) {
        withoutInstance = value;
    }

    public static void setFailing(boolean value) {
        failing = value;
    }

    public static void setCommonInfo(String text) {
        commonInfo = text;
    }

    public String getCommonInfo() {
        CallLog.add("getCommonInfo");
        if (failing) {
            throw new IllegalStateException("platform failure for the test");
        }
        return commonInfo;
    }

    // getPlatform is left out on purpose: a missing method must give the bridge's default.

    public void savaData(int type, String text) {
        CallLog.add("savaData " + type + " " + text);
    }

    public void getSavaData(int type) {
        CallLog.add("getSavaData " + type + " on " + Thread.currentThread().getName());
    }

    public void gettime() {
        CallLog.add("gettime");
    }

    public void login() {
        CallLog.add("login");
    }

    public void gameExit() {
        CallLog.add("gameExit");
    }

    public void saveScore(int score) {
        CallLog.add("saveScore " + score);
    }

    public void getScore(int count) {
        CallLog.add("getScore " + count);
    }

    /** Delivers a cloud-save text on the calling thread. */
    public static void sendSave(int type, String data) {
        nativeGetSavaData(type, data);
    }

    /** Delivers a leaderboard text on the calling thread. */
    public static void sendRank(String text) {
        nativeGetRank(text);
    }

    /** Reports a login from a thread of its own and waits for it. */
    public static void loginFromThread(int code) throws InterruptedException {
        Thread thread = new Thread(() -> nativeLoginResult(code), "platform-login");
        thread.start();
        thread.join();
    }

    /**
     * Starts threads that all begin at once and each send save texts "save T N" and rank texts
     * "rank T N" for N = 0 … count − 1, alternating. Returns at once; see finishSending.
     */
    public static synchronized void startSending(int threads, int count) {
        CountDownLatch start = new CountDownLatch(1);
        for (int t = 0; t < threads; t++) {
            final int sender = t;
            Thread thread = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException interrupted) {
                    return;
                }
                for (int n = 0; n < count; n++) {
                    nativeGetSavaData(1, "save " + sender + " " + n);
                    nativeGetRank("rank " + sender + " " + n);
                }
            }, "platform-sender-" + t);
            SENDERS.add(thread);
            thread.start();
        }
        start.countDown();
    }

    public static synchronized void finishSending() throws InterruptedException {
        for (Thread thread : SENDERS) {
            thread.join();
        }
        SENDERS.clear();
    }

    public static native void nativeLoginResult(int code);

    public static native void nativeGetSavaData(int type, String data);

    public static native void nativeGetRank(String text);

    public static native void nativeGetTime(String text);

    public static native void nativeGetGlobalData(String text);

    public static native void nativeSavaDataRelult();
}
