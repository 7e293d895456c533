package com.ruvo.desktop;

/**
 * Runs the calls back into the game on threads of the desktop side's own, as a phone's platform
 * does. A callback that fails is reported on the console and never ends the side.
 */
public final class Callbacks {
    private Callbacks() {
    }

    /** Runs the callback on a new daemon thread after the delay. */
    public static void later(String name, long delayMillis, Runnable callback) {
        Thread thread = new Thread(() -> {
            try {
                if (delayMillis > 0) {
                    Thread.sleep(delayMillis);
                }
                callback.run();
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            } catch (RuntimeException | LinkageError failure) {
                System.err.println("desktop side: callback " + name + " failed: " + failure);
            }
        }, "velmora-" + name);
        thread.setDaemon(true);
        thread.start();
    }
}
