package com.ruvo.test;

/** Strings as the Java side sees them, for the text conversion tests. */
public final class Texts {
    private Texts() {
    }

    public static String echo(String text) {
        return text;
    }

    public static int codePoints(String text) {
        return text.codePointCount(0, text.length());
    }

    /** The code points of the text as hexadecimal numbers joined by spaces. */
    public static String codePointList(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(code -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(code)));
        return out.toString();
    }

    /** A string with surrogates that have no partner, which is no valid UTF-16. */
    public static String withLoneSurrogates() {
        return "a\uD800b\uDC00";
    }

    public static String failing() {
        throw new IllegalStateException("failure for the test");
    }
}
