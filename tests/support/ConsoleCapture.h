#pragma once
// Lets a test read the console lines written while it looks.
#include <string>
#include <vector>

namespace velmora_test {

/// Collects every console line written, from any thread, while it lives. Captures may nest: each
/// one sees every line written during its own life. The lines reach the test's log as well.
///
/// Usage:
///     velmora_test::ConsoleCapture capture;
///     runSomething();
///     EXPECT_TRUE(capture.contains("cannot read"));
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    /// A copy of the lines seen so far, in the order they were written.
    std::vector<std::string> lines() const;
    /// Whether any line seen so far holds the given piece of text.
    bool contains(const std::string& piece) const;

    /// Hands a console line to every capture alive. Called by the test programs' console sink
    /// (QuietLog.h), in the order the lines were written.
    static void passToCaptures(const std::string& line);

private:
    std::vector<std::string> m_lines;
};

} // namespace velmora_test
