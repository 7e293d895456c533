/*
 * Routes console lines through a sink that first feeds the live captures, then either holds the
 * line or writes it to standard error. A GoogleTest listener switches holding on at a test's start
 * and off at its end, printing the held lines if the test failed. The sink, the listener and the
 * abort handler share one log object, which the first two use under its mutex. With the
 * environment setting "all", nothing is held and neither listener nor handler is installed.
 */
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/host/Console.h"
#include "tests/support/ConsoleCapture.h"

namespace velmora_test {
namespace {

/// The lines of the running test. Console lines arrive under the console's lock, from any thread.
struct HeldLog
{
    std::mutex mutex;
    bool inTest = false;
    std::string testName;
    std::vector<std::string> lines;
};

HeldLog& heldLog()
{
    // Never destroyed: threads still writing at exit must find it.
    static HeldLog* log = new HeldLog();
    return *log;
}

void showHeldLines(const std::string& testName, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return;
    }
    // Pushes out buffered results first, so the log on standard error appears after the output
    // that precedes it.
    std::fflush(stdout);
    std::fprintf(stderr, "---- the log of %s (%zu lines) ----\n", testName.c_str(), lines.size());
    for (const std::string& line : lines) {
        engine::writeToStandardError(line);
    }
    std::fprintf(stderr, "---- end of the log of %s ----\n", testName.c_str());
    std::fflush(stderr);
}

void keepLine(const std::string& line)
{
    // Done before taking the log's mutex, so that lock is not held while the captures run.
    ConsoleCapture::passToCaptures(line);
    HeldLog& log = heldLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.inTest) {
        log.lines.push_back(line);
    } else {
        // Outside a test there is no result to wait for, so the line is shown at once.
        engine::writeToStandardError(line);
    }
}

void showLine(const std::string& line)
{
    ConsoleCapture::passToCaptures(line);
    engine::writeToStandardError(line);
}

/// An abort (a failed assertion, a sanitizer's report) ends the program inside a test: its lines
/// are what explain it. Written without locks or allocation, as a signal handler must.
void showHeldLinesOnAbort(int signal)
{
    // The mutex is left alone because the aborting thread may already hold it, and waiting for it
    // here would hang the program.
    const HeldLog& log = heldLog();
    if (log.inTest) {
        constexpr char header[] = "---- the log of the test that aborted ----\n";
        (void)!write(STDERR_FILENO, header, sizeof header - 1);
        for (const std::string& line : log.lines) {
            (void)!write(STDERR_FILENO, line.data(), line.size());
            (void)!write(STDERR_FILENO, "\n", 1);
        }
    }
    // The default action must be back before the signal is raised again; otherwise this handler
    // would run once more instead of the program ending.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class QuietLogListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        HeldLog& log = heldLog();
        std::lock_guard<std::mutex> lock(log.mutex);
        log.inTest = true;
        log.testName = std::string(test.test_suite_name()) + "." + test.name();
        log.lines.clear();
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        HeldLog& log = heldLog();
        std::vector<std::string> lines;
        std::string testName;
        {
            std::lock_guard<std::mutex> lock(log.mutex);
            log.inTest = false;
            // Takes the lines out under the lock and prints them after releasing it, so other
            // threads can log during the printing.
            lines.swap(log.lines);
            testName = log.testName;
        }
        if (test.result()->Failed()) {
            showHeldLines(testName, lines);
        }
    }
};

} // namespace

void keepTestLogsQuiet()
{
    const char* setting = std::getenv("VELMORA_TEST_LOG");
    if (setting != nullptr && std::strcmp(setting, "all") == 0) {
        engine::setConsoleSink(showLine);
        return;
    }
    engine::setConsoleSink(keepLine);
    std::signal(SIGABRT, showHeldLinesOnAbort);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuietLogListener());
}

} // namespace velmora_test
