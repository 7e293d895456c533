#pragma once
// The program's entry hook: what the platform glue calls when the native library starts.
class GameApplication;

/// Logs one line naming the entry point, then makes the application delegate and keeps it in a
/// file-static owner (an earlier delegate is deleted first); the owner deletes it when the library
/// unloads. Returns the delegate, which stays owned by the hook.
GameApplication* gameEntry();
