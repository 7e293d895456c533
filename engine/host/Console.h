#pragma once
// The engine's console: where finished diagnostic lines go (standard error on the desktop).
#include <functional>
#include <string>

namespace engine {

/// Writes one finished line to the console and ends it with a line feed. The text is written as it
/// stands (it is never used as a format). Callable from any thread; lines never interleave.
void writeConsoleLine(const std::string& line);

/// Takes each console line in place of standard error. It is called under the console's lock, so
/// lines reach it one at a time and in the order they were written, from whichever thread wrote
/// them; it must not write to the console itself.
using ConsoleSink = std::function<void(const std::string& line)>;

/// Sends every later line to `sink` instead of standard error; an empty sink restores standard
/// error. For programs that look at the lines or keep their own log (the tests show a test's lines
/// only when it fails).
void setConsoleSink(ConsoleSink sink);
/// The sink set now (empty for standard error), for one that is set for a while and then gives
/// the lines back to it.
ConsoleSink currentConsoleSink();

/// Writes the line to standard error as the console does without a sink, for a sink that passes
/// lines on.
void writeToStandardError(const std::string& line);

} // namespace engine
