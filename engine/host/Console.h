#pragma once
// The engine's console: where finished diagnostic lines go (standard error on the desktop).
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes one finished line to the console and ends it with a line feed. The text is written as it
/// stands (it is never used as a format). Callable from any thread; lines never interleave.
void writeConsoleLine(const std::string& line);

/// Takes each console line in place of standard error. It is called under the console's lock, so
/// lines reach it one at a time and in the order they were written, from whichever thread wrote
/// them; it must not write to the console itself.
using ConsoleSink = std::function<void(const std::string& line)>;

/// Sends every later line to `sink` instead of standard error; an empty sink restores standard
/// error. For programs that keep their own log (the tests show a test's lines only when it fails).
void setConsoleSink(ConsoleSink sink);

/// Collects every console line written, from any thread, while it lives; the lines still reach the
/// console. Captures may nest: each one sees every line written during its own life.
///
/// Usage:
///     engine::ConsoleCapture capture;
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

private:
    friend void writeConsoleLine(const std::string& line);

/// Takes each console line in place of standard error. It is called under the console's lock, so
/// lines reach it one at a time and in the order they were written, from whichever thread wrote
/// them; it must not write to the console itself.
using ConsoleSink = std::function<void(const std::string& line)>;

/// Sends every later line to `sink` instead of standard error; an empty sink restores standard
/// error. For programs that keep their own log (the tests show a test's lines only when it fails).
void setConsoleSink(ConsoleSink sink);
    std::vector<std::string> m_lines;
};

} // namespace engine
