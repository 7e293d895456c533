#pragma once
// Stored settings: string values by key, kept in one file in the writable folder.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// The process-wide store of settings. All values are strings. Callable from any thread.
///
/// Durability: every `setStringForKey` that changes a value writes the whole store at once, so a
/// value is on disk when the call returns (the game saves only at a few moments, never per frame).
/// The file is replaced atomically (write a temporary file, sync it, rename it over the old one, sync
/// the folder): after a crash the file holds the old or the new content, never a mix.
///
/// A settings file that exists but cannot be read is moved aside (its name gains ".unreadable-" and a
/// time), one line is logged and the store starts empty; if it cannot be moved, the store keeps its
/// values in memory only and never writes over that file. A readable file with values that cannot
/// be kept as they stand (not texts, not valid UTF-8) is copied aside the same way before it is
/// first written over; the values that can be read are used.
class SettingsStore
{
public:
    static SettingsStore& instance();

    /// The value stored under the key, or the given default when there is none.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    /// Stores the value and writes the store to disk when it changed. The file holds only valid
    /// UTF-8: bytes of the key or value that are not are stored as U+FFFD (with a log line).
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes the value stored under the key, whole, to a file of its own beside the settings file
    /// (its name gains the key, ".unreadable-" and a time), for a value its reader cannot use and
    /// is about to replace. The file's full path; empty (and a log line) when it could not be
    /// written, or when there is no such value.
    std::string keepValueAside(const std::string& key);
    /// Writes unsaved changes. True when the file holds every value (also when nothing was unsaved).
    bool flush();

    /// Forgets the values held in memory and opens the store again from the file in the current
    /// writable folder, as a restart of the program would. For tests.
    void reload();
    /// The full path of the settings file.
    std::string getFilePath() const;

private:
    SettingsStore();
    void loadLocked();
    void storeLocked(const std::string& key, const std::string& value);
    void keepCopyOfDamagedFile(const std::vector<std::string>& damage);
    bool writeLocked();

    mutable std::mutex m_mutex;
    std::string m_filePath;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_mustNotOverwrite = false;
};

} // namespace engine
