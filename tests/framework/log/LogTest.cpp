/*
 * Drives the shared logger through RUVO_LOG and doLog while the console is captured, and the
 * LogFile sink through its own entry point. The checks cover the prefix of a line, the length
 * limit, and which output reaches the console or Log.txt. The logger is a singleton, so a test
 * that changes its level has to put it back. Tests that count lines fetch the logger before
 * capturing, which keeps anything printed on first use out of the count.
 */
#include "framework/log/Log.h"

#include "engine/host/AssetFiles.h"
#include "framework/log/LogFile.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <fstream>
#include <cstdio>

namespace {

// The outcome of readFile is dropped, so a failed read is not reported to the caller.
std::string readAll(const std::string& path)
{
    std::string content;
    std::string reason;
    engine::AssetFiles::readFile(path, content, reason);
    return content;
}

// The name is appended directly, so the writable path has to end with a separator.
std::string logFilePath()
{
    return engine::AssetFiles::instance().getWritablePath() + "Log.txt";
}

// Reaches a sink's own entry point, as the logger does, with a va_list built here.
void logThrough(ruvo::BaseLog& sink, ruvo::BaseLog::Level level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sink.doLog(level, format, arguments);
    va_end(arguments);
}

// The message part of a console line: everything after the "[time][level]" prefix.
std::string messageOf(const std::string& line)
{
    const std::size_t levelEnd = line.find(']', line.find(']') + 1);
    return levelEnd == std::string::npos ? std::string() : line.substr(levelEnd + 1);
}

} // namespace

TEST(Log, ConsoleLinesCarryTimeLevelAndTheCallersName)
{
    ruvo::Log::getIntance();
    velmora_test::ConsoleCapture console;
    const std::string name = "Move";
    RUVO_LOG("changeState", "StateManager::changeState ;name=%s", name.c_str());
    // The macro adds its first argument as "[changeState]"; direct calls write the tag into the
    // format themselves. Level 7 has no name of its own and is printed as Info.
    ruvo::Log::getIntance()->doLog(static_cast<ruvo::BaseLog::Level>(7), "[x]seven");
    ruvo::Log::getIntance()->doLog(ruvo::BaseLog::Error, "[x]bad");

    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 3u);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0, prefixLength = 0;
    // %n stores how many characters were read but is not counted in the result, hence 7 and not 8.
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "[%d-%d-%d %d:%d:%d:%d]%n", &year, &month, &day, &hour, &minute, &second,
                          &millisecond, &prefixLength),
              7)
        << lines[0];
    EXPECT_GE(year, 2000);
    EXPECT_EQ(lines[0].substr(static_cast<std::size_t>(prefixLength)),
              "[Debug][changeState]StateManager::changeState ;name=Move");
    EXPECT_NE(lines[1].find("][Info][x]seven"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("][Error][x]bad"), std::string::npos) << lines[2];
}

TEST(Log, LongMessagesAreCutAndFormattedTextIsNotFormattedAgain)
{
    ruvo::Log::getIntance();
    velmora_test::ConsoleCapture console;
    const std::string huge(20000, 'm');
    RUVO_LOG("t", "%s", huge.c_str());
    // The argument itself holds % signs. Using the finished text as a format again would look for
    // arguments that do not exist.
    RUVO_LOG("t", "%s", "100%s sure %d");

    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The limit of 16380 characters includes the tag: "[t]" takes 3, so 16377 of the 20000 letters
    // remain.
    EXPECT_EQ(messageOf(lines[0]), "[t]" + huge.substr(0, 16380 - 3));
    EXPECT_EQ(messageOf(lines[1]), "[t]100%s sure %d");
}

TEST(Log, TheLogFileIsEmptiedWhenMadeAndTheConsoleModeNeverWritesIt)
{
    ruvo::Log::getIntance();
    // The unnamed stream is closed at the end of this statement, so the old lines are on disk
    // before LogFile empties the file.
    std::ofstream(logFilePath()) << "lines of an earlier run\n";

    ruvo::LogFile file;
    EXPECT_EQ(file.getFilePath(), logFilePath());
    EXPECT_EQ(readAll(logFilePath()), "");

    RUVO_LOG("t", "console only %d", 1);
    EXPECT_EQ(readAll(logFilePath()), "");

    // Calling the sink directly bypasses the logger's console mode. The line break at the end
    // belongs to what the sink writes.
    logThrough(file, ruvo::BaseLog::Debug, "[t]to the file %d", 2);
    const std::string written = readAll(logFilePath());
    EXPECT_EQ(messageOf(written), "[t]to the file 2\n");
}

TEST(Log, LevelIsStoredButFiltersNothing)
{
    auto* log = ruvo::Log::getIntance();
    EXPECT_EQ(log->getLevel(), ruvo::BaseLog::Debug);
    // RUVO_LOG writes at Debug, below Error, and the line still appears.
    log->setLevel(ruvo::BaseLog::Error);
    velmora_test::ConsoleCapture console;
    RUVO_LOG("t", "still written");
    // Restored because later tests share this logger.
    log->setLevel(ruvo::BaseLog::Debug);
    EXPECT_TRUE(console.contains("[t]still written"));
}
