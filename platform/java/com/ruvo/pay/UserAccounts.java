package com.ruvo.pay;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/** The system's account records, read for the player's full name. */
final class UserAccounts {
    private UserAccounts() {
    }

    /** The first comment field of the account's record in /etc/passwd; empty when there is none. */
    static String fullName(String user) {
        try {
            for (String line : Files.readAllLines(Paths.get("/etc/passwd"), StandardCharsets.UTF_8)) {
                String[] fields = line.split(":", -1);
                if (fields.length >= 5 && fields[0].equals(user)) {
                    String comment = fields[4];
                    int comma = comment.indexOf(',');
                    return (comma >= 0 ? comment.substring(0, comma) : comment).trim();
                }
            }
        } catch (IOException | SecurityException unreadable) {
            return "";
        }
        return "";
    }
}
