/*
 * Routes printf-style lines to the sinks in m_mapLogs and builds their time and level prefix.
 * doLog passes the arguments to each sink the mode selects; a sink formats them through
 * BaseLog::formatLine, which calls back into writePrefix here. Both sinks are made by the
 * constructor whatever the mode, and the destructor deletes them.
 */
#include "framework/log/Log.h"

#include "framework/log/LogConsole.h"
#include "framework/log/LogFile.h"
#include "framework/tools/TimeTools.h"

#include <algorithm>
#include <cstdio>

namespace ruvo {
namespace {
constexpr std::size_t kFormatRoom = 256;
} // namespace

Log::Log()
{
    m_mapLogs[FORMATER_CONSOLE] = new LogConsole();
    m_mapLogs[FORMATER_FILE] = new LogFile();
}

Log::~Log()
{
    for (auto& entry : m_mapLogs) {
        delete entry.second;
    }
}

void Log::doLog(Level level, const char* format, ...)
{
    if (format == nullptr) {
        return;
    }
    // The format as text, in a string of the thread kept for its next lines; room for the longest
    // formats from the start, so it does not grow line after line.
    thread_local std::string text = std::string(kFormatRoom, '\0');
    text.assign(format);
    va_list arguments;
    va_start(arguments, format);
    // Both sinks can read the same argument list because BaseLog::doLog gives each its own
    // va_copy.
    if (m_nFormater == FORMATER_FILE || m_nFormater == FORMATER_FILE_AND_CONSOLE) {
        m_mapLogs.at(FORMATER_FILE)->doLog(level, text, arguments);
    }
    if (m_nFormater == FORMATER_CONSOLE || m_nFormater == FORMATER_FILE_AND_CONSOLE) {
        m_mapLogs.at(FORMATER_CONSOLE)->doLog(level, text, arguments);
    }
    va_end(arguments);
}

Log::Level Log::getLevel() const
{
    return static_cast<Level>(m_nLevel);
}

void Log::setLevel(Level level)
{
    m_nLevel = level;
}

std::string Log::formater(Level level)
{
    std::string prefix;
    writePrefix(level, prefix);
    return prefix;
}

void Log::writePrefix(Level level, std::string& line)
{
    const MyTime now = TimeTools::getNowTime();
    char prefix[kMaxPrefixBytes];
    const int length = std::snprintf(prefix, sizeof prefix, "[%d-%d-%d %d:%d:%d:%d][%s]", now.m_nYear, now.m_nMonth,
                                     now.m_nDay, now.m_nHour, now.m_nMinute, now.m_nSecond, now.m_nMillisecond,
                                     BaseLog::levelName(level));
    // snprintf returns the length it wanted, or a negative value on failure, so it is clamped to 0
    // to 95: a wanted length of 120 copies 95 characters.
    line.assign(prefix, std::min(static_cast<std::size_t>(std::max(length, 0)), sizeof prefix - 1));
}

} // namespace ruvo
