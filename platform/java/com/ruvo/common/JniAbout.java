package com.ruvo.common;

/**
 * The desktop's app control. Exit hands over to the hosting program, which ends through its
 * normal background step, so the player's progress is saved as when a phone closes the app.
 */
public final class JniAbout {
    private static final JniAbout INSTANCE = new JniAbout();

    public static JniAbout getIntance() {
        return INSTANCE;
    }

    public void gameExit() {
        nativeGameExit();
    }

    // Registered by the hosting program when it starts this VM.
    private static native void nativeGameExit();
}
