/*
 * Hands each console line to the captures alive at that moment. A capture enters the shared list
 * when constructed and leaves it when destroyed, so it holds only lines passed on during its
 * lifetime.
 */
#include "tests/support/ConsoleCapture.h"

#include <algorithm>
#include <mutex>

namespace velmora_test {
namespace {

// One lock for the list of captures and their lines: a line reaches every capture before the next.
std::mutex& capturesMutex()
{
    // Built on first use, so it is ready even during static initialisation.
    static std::mutex mutex;
    return mutex;
}

std::vector<ConsoleCapture*>& activeCaptures()
{
    static std::vector<ConsoleCapture*> captures;
    return captures;
}

} // namespace

ConsoleCapture::ConsoleCapture()
{
    std::lock_guard<std::mutex> lock(capturesMutex());
    activeCaptures().push_back(this);
}

ConsoleCapture::~ConsoleCapture()
{
    std::lock_guard<std::mutex> lock(capturesMutex());
    auto& captures = activeCaptures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Returns a copy, because another thread may append as soon as the lock is released.
std::vector<std::string> ConsoleCapture::lines() const
{
    std::lock_guard<std::mutex> lock(capturesMutex());
    return m_lines;
}

bool ConsoleCapture::contains(const std::string& piece) const
{
    std::lock_guard<std::mutex> lock(capturesMutex());
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&piece](const std::string& line) { return line.find(piece) != std::string::npos; });
}

void ConsoleCapture::passToCaptures(const std::string& line)
{
    std::lock_guard<std::mutex> lock(capturesMutex());
    for (ConsoleCapture* capture : activeCaptures()) {
        capture->m_lines.push_back(line);
    }
}

} // namespace velmora_test
