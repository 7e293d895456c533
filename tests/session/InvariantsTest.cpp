// The bot session's watch on the console: a line at error level breaks the session, from whatever
// thread it comes, and the lines still go where they went before.
#include "session/Invariants.h"

#include "framework/log/Log.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

class InvariantsTest : public velmora_test::EngineTest
{
protected:
    static bool hasLogFault(const session::Invariants& invariants)
    {
        const auto& faults = invariants.faults();
        return std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
            return fault.find("logged at error level") != std::string::npos;
        });
    }
};

TEST_F(InvariantsTest, AnErrorLineFromAnyThreadBreaksTheSessionAndStillReachesTheLog)
{
    runNewScene();
    velmora_test::ConsoleCapture capture;
    {
        session::Invariants invariants(false);
        ruvo::Log::getIntance()->doLog(ruvo::BaseLog::Info, "[x]fine");
        invariants.check(1);
        EXPECT_FALSE(hasLogFault(invariants)) << "an info line is no fault";

        std::thread([] { ruvo::Log::getIntance()->doLog(ruvo::BaseLog::Error, "[x]bad"); }).join();
        invariants.check(2);
        EXPECT_TRUE(hasLogFault(invariants));
    }
    engine::writeConsoleLine("after the session");
    EXPECT_TRUE(capture.contains("fine"));
    EXPECT_TRUE(capture.contains("bad"));
    EXPECT_TRUE(capture.contains("after the session")) << "the test's own sink is back";
}

} // namespace
