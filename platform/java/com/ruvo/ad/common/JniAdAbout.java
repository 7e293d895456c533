package com.ruvo.ad.common;

import com.ruvo.desktop.Callbacks;
import com.ruvo.desktop.DesktopSettings;
import com.ruvo.desktop.DesktopSettings.VideoOutcome;
import com.ruvo.desktop.Opener;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;

/**
 * The desktop's ad, web-page and mail service. Rewarded videos are "played" by waiting a short,
 * configurable time and then reporting the configured outcome; banners and full-screen ads are
 * never available here. Pages and mails go to the desktop's opener.
 */
public final class JniAdAbout {
    public static final int REWARD_VIDEO = 5;
    private static final JniAdAbout INSTANCE = new JniAdAbout();
    private static final int WATCHED = 1;
    private static final int NOT_WATCHED = 0;

    private volatile boolean videoShowing;

    public static JniAdAbout getIntance() {
        return INSTANCE;
    }

    public boolean getHasAD(int type) {
        return type == REWARD_VIDEO && DesktopSettings.videoOutcome() != VideoOutcome.UNAVAILABLE;
    }

    public boolean getAdIsShow(int type) {
        return type == REWARD_VIDEO && videoShowing;
    }

    public float getAdViewHeight(int type) {
        return 0f;
    }

    /** The desktop shows no banners, so there is no view to place. */
    public void setViewInfo(int type, int x, int y, int width, int height) {
    }

    /** Plays a rewarded video; any other type has nothing to show. */
    public void showAD(int type) {
        if (type != REWARD_VIDEO) {
            return;
        }
        VideoOutcome outcome = DesktopSettings.videoOutcome();
        if (outcome == VideoOutcome.UNAVAILABLE) {
            Callbacks.later("video", 0, () -> nativePlayRewardResult(NOT_WATCHED));
            return;
        }
        videoShowing = true;
        Callbacks.later("video", DesktopSettings.videoWaitMillis(), () -> {
            videoShowing = false;
            nativePlayRewardResult(outcome == VideoOutcome.WATCHED ? WATCHED : NOT_WATCHED);
        });
    }

    public void hideAD(int type) {
    }

    public void openUrlWithWebView(String url) {
        Opener.open(url);
    }

    public void sendMail(String to, String subject, String body) {
        Opener.open(mailAddress(to, subject, body));
    }

    public void showRateGame() {
    }

    /** A mailto address whose parts are encoded, so none of them can add fields of its own. */
    static String mailAddress(String to, String subject, String body) {
        return "mailto:" + encode(to).replace("%40", "@") + "?subject=" + encode(subject) + "&body=" + encode(body);
    }

    private static String encode(String text) {
        return URLEncoder.encode(text == null ? "" : text, StandardCharsets.UTF_8).replace("+", "%20");
    }

    // Registered by the hosting program when it starts this VM.
    public static native void nativePlayRewardResult(int result);

    public static native void nativeRateGameResult();
}
