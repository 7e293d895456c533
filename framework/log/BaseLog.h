#pragma once
#include <cstdarg>
#include <string>

namespace ruvo {

/// A destination of log lines.
class BaseLog
{
public:
    /// The level of a line. Lines are never filtered by it; it only names the line.
    enum Level : int
    {
        Debug = 1,
        Info = 100,
        Error = 200,
    };

    virtual ~BaseLog() = default;

    /// Hands the message to `__log` with a copy of the argument list, which stays the caller's.
    void doLog(Level level, const std::string& format, va_list arguments);

    /// "Debug", "Info" or "Error"; any other level is named "Info".
    static const char* levelName(Level level);

protected:
    /// Formats the message printf-style (cut at `kMaxMessageBytes`) and writes the finished line.
    /// The format is the caller's and is only read.
    virtual void __log(Level level, const std::string& format, va_list arguments) = 0;

    /// The longest message that reaches a sink; longer ones are cut there.
    static constexpr std::size_t kMaxMessageBytes = 16380;
    /// The finished line, `Log::formater(level)` followed by the message formatted into a bounded
    /// buffer; null when it cannot be formatted. The line lives in buffers of the calling thread,
    /// which its next line reuses, so a thread's lines after its first allocate nothing.
    static const std::string* formatLine(Level level, const std::string& format, va_list arguments);
};

} // namespace ruvo
