#include "engine/host/Console.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// One lock for the stream and the capture list, so a line and its captures stay in step.
std::mutex& consoleMutex()
{
    static std::mutex mutex;
    return mutex;
}

ConsoleSink& consoleSink()
{
    static ConsoleSink sink;
    return sink;
}

std::vector<ConsoleCapture*>& activeCaptures()
{
    static std::vector<ConsoleCapture*> captures;
    return captures;
}

} // namespace

void writeConsoleLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    if (const ConsoleSink& sink = consoleSink()) {
        sink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    for (ConsoleCapture* capture : activeCaptures()) {
        capture->m_lines.push_back(line);
    }
}

void setConsoleSink(ConsoleSink sink)
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    consoleSink() = std::move(sink);
}

ConsoleCapture::ConsoleCapture()
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    activeCaptures().push_back(this);
}

ConsoleCapture::~ConsoleCapture()
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    auto& captures = activeCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> ConsoleCapture::lines() const
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    return m_lines;
}

bool ConsoleCapture::contains(const std::string& piece) const
{
    std::lock_guard<std::mutex> lock(consoleMutex());
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&piece](const std::string& line) { return line.find(piece) != std::string::npos; });
}

} // namespace engine
