#include "engine/host/SettingsStore.h"

#include "engine/base/JsonRead.h"
#include "engine/base/Utf8.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"

#include <json/json.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* const kFileName = "settings.json";
const char* const kUnfinishedSuffix = ".tmp.";

void logLine(const std::string& text)
{
    writeConsoleLine("[SettingsStore] " + text);
}

std::string errorText()
{
    return std::strerror(errno);
}

// [SECTION] File format: one JSON object of string members, written as raw UTF-8. Only valid UTF-8
// is stored, so the file stays valid UTF-8 and every byte of a value comes back as it was stored.

std::string serialise(const std::map<std::string, std::string>& values)
{
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : values) {
        root[key] = value;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, root) + "\n";
}

/// False, with the reason, when the text is not a JSON object. Values that cannot be kept as they
/// stand (not texts, not UTF-8) are told in `damage`; the rest are read.
bool parse(const std::string& text, std::map<std::string, std::string>& values, std::string& reason,
           std::vector<std::string>& damage)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    Json::Value root;
    std::string error;
    if (!json::parse(text, builder, root, error)) {
        reason = "not valid JSON: " + error;
        return false;
    }
    if (!root.isObject()) {
        reason = "not a JSON object";
        return false;
    }
    for (const std::string& key : root.getMemberNames()) {
        if (!root[key].isString()) {
            damage.push_back("the value of \"" + key + "\" is not a text");
        } else if (!utf8::isValid(key) || !utf8::isValid(root[key].asString())) {
            damage.push_back("the value of \"" + utf8::repaired(key) + "\" is not valid UTF-8");
            values[utf8::repaired(key)] = utf8::repaired(root[key].asString());
        } else {
            values[key] = root[key].asString();
        }
    }
    return true;
}

// [SECTION] Disk steps

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not an error.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Replaces the file at `path` with the text: a temporary file beside `settingsPath` (so a start
/// clears it when a crash leaves it), synced, then renamed over the target. False, with the reason.
bool replaceDurably(const std::string& path, const std::string& text, const std::string& settingsPath,
                    std::string& error)
{
    std::string temporary = settingsPath + kUnfinishedSuffix + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = errorText();
        return false;
    }
    bool saved = writeAll(fd, text) && ::fsync(fd) == 0;
    saved = ::close(fd) == 0 && saved;
    saved = saved && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved) {
        error = errorText();
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(fs::path(path).parent_path().string());
    return true;
}

// A temporary file left by a save that never reached its rename holds nothing the store needs.
void removeUnfinishedSaves(const fs::path& target)
{
    const std::string prefix = target.filename().string() + kUnfinishedSuffix;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

std::string asideName(const std::string& path)
{
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".unreadable-" + stamp;
    std::string candidate = base;
    std::error_code error;
    for (int n = 2; fs::exists(candidate, error); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

SettingsStore& SettingsStore::instance()
{
    static SettingsStore settings;
    return settings;
}

SettingsStore::SettingsStore()
{
    loadLocked();
    // A fork copies the store but not its writer thread: the child lets the copied thread go and
    // starts one of its own at its first write. The mutex is held across the fork so that the
    // child's copy is never left locked by a thread it does not have.
    pthread_atfork([] { instance().m_mutex.lock(); }, [] { instance().m_mutex.unlock(); },
                   [] {
                       SettingsStore& store = instance();
                       // The copied handle names a thread only the parent has, and the copied
                       // condition counts that thread among its waiters (a notify would wait for
                       // it forever): both are made afresh, the thread never joined.
                       new (&store.m_writer) std::thread();
                       new (&store.m_changed) std::condition_variable();
                       // A write the parent was making counts as not made: the child's next
                       // store or flush writes again.
                       store.m_attempted = store.m_requested;
                       store.m_mutex.unlock();
                   });
}

SettingsStore::~SettingsStore()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The writer makes the writes still asked for before it ends.
    if (m_writer.joinable()) {
        m_writer.join();
    }
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!utf8::isValid(key) || !utf8::isValid(value)) {
        logLine("the value stored under \"" + utf8::repaired(key) +
                "\" is not valid UTF-8; its invalid bytes are stored as U+FFFD");
        storeLocked(utf8::repaired(key), utf8::repaired(value));
        return;
    }
    storeLocked(key, value);
}

void SettingsStore::storeLocked(const std::string& key, const std::string& value)
{
    const auto found = m_values.find(key);
    if (found != m_values.end() && found->second == value) {
        if (lastWriteFailedLocked()) {
            requestWriteLocked();
        }
        return;
    }
    m_values[key] = value;
    requestWriteLocked();
}

bool SettingsStore::flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_written >= m_requested) {
        return true;
    }
    const std::uint64_t request = lastWriteFailedLocked() ? requestWriteLocked() : m_requested;
    waitForWriteLocked(lock, request);
    return m_written >= request;
}

void SettingsStore::reload()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    waitForWriteLocked(lock, m_requested);
    loadLocked();
}

std::string SettingsStore::getFilePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filePath;
}

void SettingsStore::loadLocked()
{
    m_values.clear();
    m_attempted = m_requested;
    m_written = m_requested;
    m_mustNotOverwrite = false;
    m_filePath = AssetFiles::instance().getWritablePath() + kFileName;
    removeUnfinishedSaves(m_filePath);

    std::error_code error;
    if (!fs::exists(fs::symlink_status(m_filePath, error))) {
        return;
    }
    std::string text;
    std::string reason;
    std::map<std::string, std::string> values;
    std::vector<std::string> damage;
    if (AssetFiles::readFile(m_filePath, text, reason) && parse(text, values, reason, damage)) {
        m_values = std::move(values);
        if (!damage.empty()) {
            keepCopyOfDamagedFile(damage);
        }
        return;
    }
    const std::string aside = asideName(m_filePath);
    if (std::rename(m_filePath.c_str(), aside.c_str()) == 0) {
        logLine("settings file " + m_filePath + " could not be read (" + reason + "); kept as " + aside +
                ", starting with empty settings");
        return;
    }
    m_mustNotOverwrite = true;
    logLine("settings file " + m_filePath + " could not be read (" + reason + ") nor moved aside (" +
            errorText() + "); it will not be written over this session");
}

void SettingsStore::keepCopyOfDamagedFile(const std::vector<std::string>& damage)
{
    // The next save writes only what could be read: the file as it was goes aside first.
    const std::string copy = asideName(m_filePath);
    std::error_code error;
    std::string what = damage.front();
    if (damage.size() > 1) {
        what += " (and " + std::to_string(damage.size() - 1) + " more)";
    }
    if (fs::copy_file(m_filePath, copy, error)) {
        logLine("settings file " + m_filePath + ": " + what + "; the file as it was is kept as " + copy);
        return;
    }
    m_mustNotOverwrite = true;
    logLine("settings file " + m_filePath + ": " + what + "; no copy could be kept (" + error.message() +
            "), so it will not be written over this session");
}

std::uint64_t SettingsStore::requestWriteLocked()
{
    ++m_requested;
    if (!m_writer.joinable()) {
        try {
            m_writer = std::thread([this] { writeRequests(); });
        } catch (const std::system_error& error) {
            // No thread to be had: this caller writes, as the store did before it had a writer.
            logLine(std::string("no writer thread (") + error.what() + "); saving on the calling thread");
            m_attempted = m_requested;
            if (write(m_values, m_filePath, m_mustNotOverwrite)) {
                m_written = m_requested;
            }
            return m_requested;
        }
    }
    m_changed.notify_all();
    return m_requested;
}

void SettingsStore::waitForWriteLocked(std::unique_lock<std::mutex>& lock, std::uint64_t request)
{
    m_changed.wait(lock, [this, request] { return m_attempted >= request; });
}

void SettingsStore::writeRequests()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_attempted < m_requested; });
        if (m_attempted >= m_requested) {
            return;
        }
        // The newest values answer every request made so far; the disk is written unlocked, so
        // callers go on storing meanwhile.
        const std::uint64_t request = m_requested;
        const std::map<std::string, std::string> values = m_values;
        const std::string path = m_filePath;
        const bool mustNotOverwrite = m_mustNotOverwrite;
        lock.unlock();
        const bool saved = write(values, path, mustNotOverwrite);
        lock.lock();
        m_attempted = request;
        if (saved) {
            m_written = request;
        }
        m_changed.notify_all();
    }
}

bool SettingsStore::write(const std::map<std::string, std::string>& values, const std::string& path,
                          bool mustNotOverwrite)
{
    if (mustNotOverwrite) {
        logLine("not saving: the unreadable settings file " + path + " is kept as it is");
        return false;
    }
    std::string error;
    if (!replaceDurably(path, serialise(values), path, error)) {
        logLine("cannot save settings to " + path + ": " + error);
        return false;
    }
    return true;
}

std::string SettingsStore::keepValueAside(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::string();
    }
    const std::string aside = asideName(m_filePath + "." + key);
    std::string error;
    if (!replaceDurably(aside, found->second, m_filePath, error)) {
        logLine("cannot keep the value of \"" + key + "\" aside as " + aside + ": " + error);
        return std::string();
    }
    return aside;
}

} // namespace engine
