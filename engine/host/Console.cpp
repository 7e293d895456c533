#include "engine/host/Console.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& consoleMutex()
{
    static std::mutex mutex;
    return mutex;
}

ConsoleSink& installedSink()
{
    static ConsoleSink sink;
    return sink;
}

} // namespace

void writeConsoleLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    if (const ConsoleSink& sink = installedSink()) {
        sink(line);
    } else {
        writeToStandardError(line);
    }
}

void setConsoleSink(ConsoleSink sink)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    installedSink() = std::move(sink);
}

ConsoleSink currentConsoleSink()
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    return installedSink();
}

void writeToStandardError(const std::string& line)
{
    // Standard error has no buffer: the line and its line feed are written together, in one
    // write of the system instead of two, and so never apart from each other.
    thread_local std::string ended;
    ended.assign(line);
    ended.push_back('\n');
    std::fwrite(ended.data(), 1, ended.size(), stderr);
    std::fflush(stderr);
}

} // namespace engine
