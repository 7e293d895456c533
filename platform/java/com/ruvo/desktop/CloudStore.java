package com.ruvo.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * The desktop's stand-in for a cloud save: one file per save type in the game's writable folder,
 * replaced atomically so a crash leaves the old or the new text, never a torn one.
 */
public final class CloudStore {
    private CloudStore() {
    }

    /** The folder of the cloud files: VELMORA_DATA_DIR, else the per-user data folder. */
    static Path folder() {
        String data = System.getenv("VELMORA_DATA_DIR");
        if (data != null && !data.isBlank()) {
            return Paths.get(data);
        }
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isBlank()) {
            return Paths.get(xdg, "velmora");
        }
        return Paths.get(System.getProperty("user.home"), ".local", "share", "velmora");
    }

    static Path file(int type) {
        return folder().resolve("cloud-save-" + type + ".json");
    }

    public static synchronized boolean write(int type, String text) {
        Path target = file(type);
        try {
            Files.createDirectories(target.getParent());
            Path temporary = Files.createTempFile(target.getParent(), "cloud-save-", ".tmp");
            Files.write(temporary, text.getBytes(StandardCharsets.UTF_8));
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException | SecurityException failure) {
            System.err.println("desktop side: cannot write " + target + ": " + failure.getMessage());
            return false;
        }
    }

    /** The stored text, or null when there is none. */
    public static synchronized String read(int type) {
        Path source = file(type);
        if (!Files.exists(source)) {
            return null;
        }
        try {
            return new String(Files.readAllBytes(source), StandardCharsets.UTF_8);
        } catch (IOException | SecurityException failure) {
            System.err.println("desktop side: cannot read " + source + ": " + failure.getMessage());
            return null;
        }
    }
}
