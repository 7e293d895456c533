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
    virtual void __log(Level level, std::string format, va_list arguments) = 0;

    /// The longest message that reaches a sink; longer ones are cut there.
    static constexpr std::size_t kMaxMessageBytes = 16380;
    /// The message formatted into a bounded buffer; false when it cannot be formatted.
    static bool formatMessage(const std::string& format, va_list arguments, std::string& message);
};

} // namespace ruvo
