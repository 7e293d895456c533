#include "framework/log/BaseLog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "framework/log/Log.h"

namespace ruvo {
namespace {

/// What a thread formats its lines into, made with its first line and kept for the next ones.
struct LineBuffers
{
    std::unique_ptr<char[]> message;
    std::string line;
};
thread_local LineBuffers t_buffers;

} // namespace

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

const std::string* BaseLog::formatLine(Level level, const std::string& format, va_list arguments)
{
    // 16,384 bytes, of which the message and its terminator may use all but three.
    constexpr std::size_t kBufferBytes = kMaxMessageBytes + 4;
    LineBuffers& buffers = t_buffers;
    if (buffers.message == nullptr) {
        buffers.message.reset(new (std::nothrow) char[kBufferBytes]);
        if (buffers.message == nullptr) {
            return nullptr;
        }
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format reaches here only from `Log::doLog`, whose callers pass literals checked at compile time.
    const int length = std::vsnprintf(buffers.message.get(), kMaxMessageBytes + 1, format.c_str(), arguments);
#pragma GCC diagnostic pop
    if (length < 0) {
        return nullptr;
    }
    try {
        if (buffers.line.capacity() < kBufferBytes + Log::kMaxPrefixBytes) {
            buffers.line.reserve(kBufferBytes + Log::kMaxPrefixBytes);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    Log::writePrefix(level, buffers.line);
    buffers.line.append(buffers.message.get(), std::min(static_cast<std::size_t>(length), kMaxMessageBytes));
    return &buffers.line;
}

} // namespace ruvo
