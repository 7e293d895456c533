#pragma once
// Stored settings: string values by key, kept in one file in the writable folder.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// The process-wide store of settings. All values are strings. Callable from any thread.
///
/// Durability: every `setStringForKey` that changes a value has the whole store written by the
/// store's writer thread, so the caller (a frame, usually) never waits for the disk; `flush` waits
/// until the file holds every value stored so far. The host flushes before the program goes to the
/// background or ends, and the store's destruction at exit writes what is still unwritten.
/// Writes keep their order: each one takes the values as they are when it starts, and a later
/// change is never overwritten by an earlier one.
/// The file is replaced atomically (write a temporary file, sync it, rename it over the old one, sync
/// the folder): after a crash or a kill at any moment the file holds the old or the new content,
/// never a mix.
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
    /// Stores the value and has the store written to disk when it changed (or when the last write
    /// failed); returns without waiting for the write. The file holds only valid UTF-8: bytes of
    /// the key or value that are not are stored as U+FFFD (with a log line).
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes the value stored under the key, whole, to a file of its own beside the settings file
    /// (its name gains the key, ".unreadable-" and a time), for a value its reader cannot use and
    /// is about to replace. The file's full path; empty (and a log line) when it could not be
    /// written, or when there is no such value.
    std::string keepValueAside(const std::string& key);
    /// Writes unsaved changes and waits until they are written. True when the file holds every
    /// value (also when nothing was unsaved).
    bool flush();

    /// Waits for the writes asked for so far, forgets the values held in memory and opens the store
    /// again from the file in the current writable folder, as a restart of the program would.
    void reload();
    /// The full path of the settings file.
    std::string getFilePath() const;

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    SettingsStore();
    void loadLocked();
    void storeLocked(const std::string& key, const std::string& value);
    void keepCopyOfDamagedFile(const std::vector<std::string>& damage);
    /// Asks the writer thread for a write of the values as they are now; the write's number.
    std::uint64_t requestWriteLocked();
    bool lastWriteFailedLocked() const { return m_written < m_requested && m_attempted >= m_requested; }
    void waitForWriteLocked(std::unique_lock<std::mutex>& lock, std::uint64_t request);
    void writeRequests();
    static bool write(const std::map<std::string, std::string>& values, const std::string& path,
                      bool mustNotOverwrite);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_filePath;
    std::map<std::string, std::string> m_values;
    bool m_mustNotOverwrite = false;
    // Writes are numbered as they are asked for; the writer always writes the newest values, so
    // one write can answer several requests.
    std::uint64_t m_requested = 0;
    std::uint64_t m_attempted = 0;
    std::uint64_t m_written = 0;
    bool m_stopping = false;
    std::thread m_writer;
};

} // namespace engine
