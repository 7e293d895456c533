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
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace engine
