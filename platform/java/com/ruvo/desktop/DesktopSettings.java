package com.ruvo.desktop;

/**
 * The desktop platform side's settings. Each is read when it is used, from the Java system
 * property if set (so a host can change it while running), else from the environment variable.
 */
public final class DesktopSettings {
    /** Milliseconds between a rewarded video's show and its result. */
    public static final String VIDEO_WAIT_MS = "VELMORA_VIDEO_WAIT_MS";
    /** "watched" (the default), "failed" (the video reports not watched) or "unavailable". */
    public static final String VIDEO_OUTCOME = "VELMORA_VIDEO_OUTCOME";
    /** The program that opens web pages and mail addresses; it gets the address as its only argument. */
    public static final String OPENER = "VELMORA_OPENER";

    private static final long DEFAULT_VIDEO_WAIT_MS = 1500;
    private static final long LONGEST_VIDEO_WAIT_MS = 60_000;

    private DesktopSettings() {
    }

    /** The setting's value, or the fallback when it is unset or blank. */
    public static String get(String name, String fallback) {
        String value = System.getProperty(propertyName(name));
        if (value == null || value.isBlank()) {
            value = System.getenv(name);
        }
        return value == null || value.isBlank() ? fallback : value.trim();
    }

    /** The property that overrides an environment setting: VELMORA_VIDEO_WAIT_MS -> velmora.video.wait.ms. */
    public static String propertyName(String name) {
        return name.toLowerCase(java.util.Locale.ROOT).replace('_', '.');
    }

    public static long videoWaitMillis() {
        String text = get(VIDEO_WAIT_MS, Long.toString(DEFAULT_VIDEO_WAIT_MS));
        try {
            long wait = Long.parseLong(text);
            return Math.max(0, Math.min(wait, LONGEST_VIDEO_WAIT_MS));
        } catch (NumberFormatException badNumber) {
            System.err.println("desktop side: " + VIDEO_WAIT_MS + " is not a number: " + text);
            return DEFAULT_VIDEO_WAIT_MS;
        }
    }

    public static VideoOutcome videoOutcome() {
        String text = get(VIDEO_OUTCOME, "watched");
        switch (text.toLowerCase(java.util.Locale.ROOT)) {
            case "watched":
                return VideoOutcome.WATCHED;
            case "failed":
                return VideoOutcome.FAILED;
            case "unavailable":
                return VideoOutcome.UNAVAILABLE;
            default:
                System.err.println("desktop side: unknown " + VIDEO_OUTCOME + " '" + text + "', using watched");
                return VideoOutcome.WATCHED;
        }
    }

    public static String opener() {
        return get(OPENER, "xdg-open");
    }

    /** What a rewarded video does on this desktop. */
    public enum VideoOutcome { WATCHED, FAILED, UNAVAILABLE }
}
