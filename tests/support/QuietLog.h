#pragma once
// Keeps each test's console lines to itself: they are held while the test runs and shown only
// when it fails (or when the program dies inside it), so a whole test program prints the results
// and the logs of the failures only. VELMORA_TEST_LOG=all shows every line as it is written.

namespace velmora_test {

/// Installs the log keeper for the test program, which also feeds every `ConsoleCapture`; call once,
/// after GoogleTest is initialised.
void keepTestLogsQuiet();

} // namespace velmora_test
