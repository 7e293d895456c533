// The clock of a recorded session runs with the frames, not with the machine's clock.
#include "session/SessionClock.h"

#include "framework/tools/TimeTools.h"
#include "session/SessionRecording.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionClockTest, RunsWithTheFramesAcrossAMonthsEndAndCanBeSet)
{
    session::SessionClock clock(*session::parseClock("2027-1-31 23:59:58"), 1.0f / 60.0f);
    clock.install();
    EXPECT_EQ(ruvo::TimeTools::getNowTime().toString(), "2027-1-31,23:59:58:0");
    clock.setFrame(150); // two and a half seconds on
    EXPECT_EQ(ruvo::TimeTools::getNowTime().toString(), "2027-2-1,0:0:0:500");
    // A million frames later the clock is still exact to the millisecond (no float drift).
    clock.setFrame(150 + 1000000 * 60);
    EXPECT_EQ(clock.now().toString(), "2027-2-12,13:46:40:500");

    clock.setTime(*session::parseClock("2027-3-1 10:0:0"));
    EXPECT_EQ(clock.now().toString(), "2027-3-1,10:0:0:0");
    clock.setFrame(150 + 1000000 * 60 + 60);
    EXPECT_EQ(clock.now().toString(), "2027-3-1,10:0:1:0");

    EXPECT_EQ(session::SessionClock::later(*session::parseClock("2027-12-31 12:0:0"), 86400).toString(),
              "2028-1-1,12:0:0:0");
}

TEST(SessionClockTest, GoneItGivesTheMachinesClockBack)
{
    {
        session::SessionClock clock(*session::parseClock("1999-1-1 0:0:0"), 1.0f / 60.0f);
        clock.install();
        EXPECT_EQ(ruvo::TimeTools::getNowTime().m_nYear, 1999);
    }
    EXPECT_GE(ruvo::TimeTools::getNowTime().m_nYear, 2024);
}

} // namespace
