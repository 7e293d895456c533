// A log line, once its thread has written one, allocates nothing: the game writes one for every
// change of a ball's state, many in a frame.
#include "framework/log/Log.h"

#include "engine/host/Console.h"
#include "tests/allocation/AllocationCount.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

/// Keeps the last console line in a buffer reserved beforehand, so taking a line allocates nothing.
class LastConsoleLine
{
public:
    LastConsoleLine() : m_previous(engine::currentConsoleSink())
    {
        m_line.reserve(1 << 15);
        engine::setConsoleSink([this](const std::string& line) {
            m_line.assign(line);
            ++m_lines;
        });
    }
    ~LastConsoleLine() { engine::setConsoleSink(m_previous); }

    /// The line without its "[time][level]" prefix.
    std::string message() const { return m_line.substr(m_line.find("][") + 1); }
    int lines() const { return m_lines; }

private:
    engine::ConsoleSink m_previous;
    std::string m_line;
    int m_lines = 0;
};

} // namespace

TEST(LogAllocations, LinesAfterTheFirstOfAThreadAllocateNothingAndReadAsBefore)
{
    ruvo::Log::getIntance();
    LastConsoleLine console;
    const std::string name = "Move";
    const std::string huge(20000, 'm');
    // The first line of a thread may set up what its later lines reuse.
    RUVO_LOG("changeState", "StateManager::changeState ;name=%s", name.c_str());

    struct Line
    {
        const char* what;
        std::function<void()> write;
        std::string message;
    };
    const Line lines[] = {
        {"a short line", [&] { RUVO_LOG("changeState", "StateManager::changeState ;name=%s", name.c_str()); },
         "[Debug][changeState]StateManager::changeState ;name=Move"},
        {"a line with numbers",
         [&] { RUVO_LOG("changeStateHandle", "StateManager::changeStateHandle ;id=%d,f=%.2f", 42, 0.5); },
         "[Debug][changeStateHandle]StateManager::changeStateHandle ;id=42,f=0.50"},
        {"a line cut at its longest", [&] { RUVO_LOG("t", "%s", huge.c_str()); },
         "[Debug][t]" + huge.substr(0, 16380 - 3)},
        {"another level", [&] { ruvo::Log::getIntance()->doLog(ruvo::BaseLog::Error, "[x]bad %s", "news"); },
         "[Error][x]bad news"},
    };
    for (const Line& line : lines) {
        const int before = console.lines();
        const velmora_test::AllocationsSince allocations;
        line.write();
        EXPECT_EQ(allocations.count(), 0u) << line.what;
        EXPECT_EQ(console.lines(), before + 1) << line.what;
        EXPECT_EQ(console.message(), line.message) << line.what;
    }
}

TEST(LogAllocations, EachThreadFormatsIntoItsOwnBuffer)
{
    ruvo::Log::getIntance();
    LastConsoleLine console;
    RUVO_LOG("t", "from the main thread %d", 1);
    std::thread([] { RUVO_LOG("t", "from a worker %s", "thread"); }).join();
    EXPECT_EQ(console.message(), "[Debug][t]from a worker thread");
    const velmora_test::AllocationsSince allocations;
    RUVO_LOG("t", "from the main thread %d", 2);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(console.message(), "[Debug][t]from the main thread 2");
}
