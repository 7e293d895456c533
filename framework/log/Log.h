#pragma once
// The process-wide logger.
//
// Usage (every line names the function that writes it):
//     RUVO_LOG("changeState", "StateManager::changeState ;name=%s", name.c_str());
// writes '[2024-3-5 7:8:9:10][Debug][changeState]StateManager::changeState ;name=Move'.
#include "framework/log/BaseLog.h"
#include "framework/tools/Singleton.h"

#include <map>
#include <string>

namespace ruvo {

/// Formats printf-style lines and hands them to its sinks: the console, and "Log.txt" in the writable
/// folder, which is emptied when the logger is made and which the console mode never writes.
/// Callable from any thread once made; make it on the main thread first.
class Log : public Singleton<Log>
{
public:
    /// A sink kind (file, console), and as a mode also both: the file, then the console.
    enum FORMATER : int
    {
        FORMATER_FILE = 0,
        FORMATER_CONSOLE = 1,
        FORMATER_FILE_AND_CONSOLE = 2,
    };

    using Level = BaseLog::Level;

    virtual ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// Formats the message and writes it to the sinks of the mode. The level only names the line.
    /// The format must be a literal (the compiler checks its arguments); outside text goes in as an
    /// argument of "%s", never as the format.
    void doLog(Level level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    /// The stored level; nothing is filtered by it.
    virtual Level getLevel() const;
    virtual void setLevel(Level level);

    /// "[year-month-day hour:minute:second:millisecond][level name]" of the local time now.
    static std::string formater(Level level);
    /// Replaces `line` with the same prefix, allocating nothing when `line` has room for
    /// `kMaxPrefixBytes`.
    static void writePrefix(Level level, std::string& line);
    static constexpr std::size_t kMaxPrefixBytes = 96;

private:
    friend class Singleton<Log>;
    Log();

    int m_nLevel = BaseLog::Debug;
    std::map<FORMATER, BaseLog*> m_mapLogs;
    int m_nFormater = FORMATER_CONSOLE;
};

} // namespace ruvo

/// Writes a Debug line named after the calling function: "[" name "]" followed by the message.
/// The name and the format must be string literals.
#define RUVO_LOG(name, ...) ::ruvo::Log::getIntance()->doLog(::ruvo::BaseLog::Debug, "[" name "]" __VA_ARGS__)
