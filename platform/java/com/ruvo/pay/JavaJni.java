package com.ruvo.pay;

import com.ruvo.desktop.Callbacks;
import com.ruvo.desktop.CloudStore;
import com.ruvo.desktop.Json;

import java.util.LinkedHashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The desktop's general platform service: the player's common info from the user's environment,
 * login, a file-backed cloud save and a one-player leaderboard. Answers come back through the
 * native callbacks on threads of this side's own.
 */
public final class JavaJni {
    private static final JavaJni INSTANCE = new JavaJni();
    /** The own record of a rank text opens with 7 characters that the game skips. */
    private static final String OWN_RECORD_PREFIX = "myrank:";

    private int bestScore;

    public static JavaJni getIntance() {
        return INSTANCE;
    }

    public String getCommonInfo() {
        String user = System.getProperty("user.name", "");
        Map<String, Object> info = new LinkedHashMap<>();
        info.put("userid", user);
        info.put("UserName", displayName(user));
        info.put("IsDebug", 0);
        info.put("SystemLanaguage", systemLanguage());
        return Json.object(info);
    }

    public String getPlatform() {
        return "desktop";
    }

    public void savaData(int type, String text) {
        CloudStore.write(type, text == null ? "" : text);
    }

    /** Answers with the stored text, or "0" when there is none yet. */
    public void getSavaData(int type) {
        Callbacks.later("cloud-read", 0, () -> {
            String text = CloudStore.read(type);
            nativeGetSavaData(type, text == null ? "0" : text);
        });
    }

    public void gettime() {
        Callbacks.later("time", 0, () -> nativeGetTime(Long.toString(System.currentTimeMillis())));
    }

    /** The desktop's user is always signed in. */
    public void login() {
        Callbacks.later("login", 0, () -> nativeLoginResult(1));
    }

    public void gameExit() {
        com.ruvo.common.JniAbout.getIntance().gameExit();
    }

    public synchronized void saveScore(int score) {
        bestScore = Math.max(bestScore, score);
    }

    /** Answers with a leaderboard of this desktop's one player. */
    public void getScore(int count) {
        String user = System.getProperty("user.name", "");
        int score;
        synchronized (this) {
            score = bestScore;
        }
        String rank = user + "," + displayName(user) + "," + score + ",1|" + OWN_RECORD_PREFIX + "1," + score;
        Callbacks.later("rank", 0, () -> nativeGetRank(rank));
    }

    /**
     * The language of the user's locale settings (LC_ALL, LC_MESSAGES, LANG, the first one set),
     * such as "zh_CN" for "zh_CN.UTF-8"; the VM's default locale when none names a language.
     */
    static String systemLanguage() {
        for (String name : new String[] {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            String value = System.getenv(name);
            if (value == null || value.isBlank()) {
                continue;
            }
            String language = value.replaceFirst("[.@].*$", "");
            if (!language.isEmpty() && !language.equals("C") && !language.equals("POSIX")) {
                return language;
            }
        }
        return Locale.getDefault().toString();
    }

    /** The full name of the account when the system knows one, else the account name. */
    private static String displayName(String user) {
        String fullName = UserAccounts.fullName(user);
        return fullName.isEmpty() ? user : fullName;
    }

    // The natives live in the program that hosts this VM, which registers them when it starts it.
    public static native void nativeLoginResult(int code);

    public static native void nativeGetSavaData(int type, String data);

    public static native void nativeGetRank(String text);

    public static native void nativeGetTime(String text);

    public static native void nativeGetGlobalData(String text);

    public static native void nativeSavaDataRelult();
}
