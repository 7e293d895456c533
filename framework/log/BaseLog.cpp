#include "framework/log/BaseLog.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace ruvo {

void BaseLog::doLog(Level level, const std::string& format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    __log(level, format, copy);
    va_end(copy);
}

const char* BaseLog::levelName(Level level)
{
    switch (level) {
    case Debug:
        return "Debug";
    case Error:
        return "Error";
    case Info:
    default:
        return "Info";
    }
}

bool BaseLog::formatMessage(const std::string& format, va_list arguments, std::string& message)
{
    // 16,384 bytes, of which the message and its terminator may use all but three.
    constexpr std::size_t kBufferBytes = kMaxMessageBytes + 4;
    char* buffer = new (std::nothrow) char[kBufferBytes];
    if (buffer == nullptr) {
        return false;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format reaches here only from `Log::doLog`, whose callers pass literals checked at compile time.
    const int length = std::vsnprintf(buffer, kMaxMessageBytes + 1, format.c_str(), arguments);
#pragma GCC diagnostic pop
    if (length >= 0) {
        message.assign(buffer, std::min(static_cast<std::size_t>(length), kMaxMessageBytes));
    }
    delete[] buffer;
    return length >= 0;
}

} // namespace ruvo
