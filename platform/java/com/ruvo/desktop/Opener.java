package com.ruvo.desktop;

import java.io.File;
import java.io.IOException;
import java.util.List;

/**
 * Opens a web address or a mail address with the desktop's opener. The address is handed over as
 * one argument of the opener's own process, never through a shell, so nothing in it is run.
 */
public final class Opener {
    private Opener() {
    }

    /** Starts the opener on the address; false (with one line on the console) when it cannot start. */
    public static boolean open(String address) {
        if (address == null || address.isEmpty()) {
            return false;
        }
        String program = DesktopSettings.opener();
        // An address that starts with '-' would be read as an option by most openers.
        if (address.startsWith("-")) {
            System.err.println("desktop side: refusing to open an address that starts with '-'");
            return false;
        }
        ProcessBuilder builder = new ProcessBuilder(List.of(program, address));
        builder.redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")));
        builder.redirectOutput(ProcessBuilder.Redirect.DISCARD);
        builder.redirectError(ProcessBuilder.Redirect.INHERIT);
        try {
            builder.start();
            return true;
        } catch (IOException | SecurityException failure) {
            System.err.println("desktop side: cannot start " + program + ": " + failure.getMessage());
            return false;
        }
    }
}
