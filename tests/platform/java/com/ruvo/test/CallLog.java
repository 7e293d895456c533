package com.ruvo.test;

import java.util.ArrayList;
import java.util.List;

/** What the test platform classes were asked, in order, for the native tests to read back. */
public final class CallLog {
    private static final List<String> CALLS = new ArrayList<>();

    private CallLog() {
    }

    public static synchronized void add(String call) {
        CALLS.add(call);
    }

    /** The calls so far, one a line, and forgets them. */
    public static synchronized String take() {
        String calls = String.join("\n", CALLS);
        CALLS.clear();
        return calls;
    }
}
