// The quit signals: the first is only recorded, for the frame loop to end the normal way; the
// second ends the process at once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "engine/host/QuitSignals.h"

namespace engine {
namespace {

[[noreturn]] void signalTwice(int first, int second)
{
    QuitSignals::install();
    if (QuitSignals::received() != 0) {
        std::_Exit(10);
    }
    std::raise(first);
    if (QuitSignals::received() != first) {
        std::_Exit(11);
    }
    std::raise(second);
    std::_Exit(12);
}

TEST(QuitSignalsDeathTest, TheFirstSignalIsRecordedAndTheSecondEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(signalTwice(SIGTERM, SIGINT), ::testing::ExitedWithCode(128 + SIGINT), "");
    EXPECT_EXIT(signalTwice(SIGINT, SIGINT), ::testing::ExitedWithCode(128 + SIGINT), "");
    EXPECT_EXIT(signalTwice(SIGINT, SIGTERM), ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_EXIT(signalTwice(SIGHUP, SIGTERM), ::testing::ExitedWithCode(128 + SIGTERM), "");
}

} // namespace
} // namespace engine
