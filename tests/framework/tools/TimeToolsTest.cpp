/*
 * Checks the calendar time type, the clock behind it and the holder that creates a single instance
 * on demand. The clock source is shared by everything that asks for the time, so the test that
 * swaps it must put the real one back before it ends.
 */
#include "framework/tools/MyTime.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/TimeTools.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

TEST(MyTime, PrintsItsFieldsWithoutLeadingZeros)
{
    ruvo::MyTime time;
    EXPECT_EQ(time.toString(), "0-0-0,0:0:0:0");
    time.m_nYear = 2024;
    time.m_nMonth = 3;
    time.m_nDay = 5;
    time.m_nHour = 7;
    time.m_nMinute = 8;
    time.m_nSecond = 9;
    time.m_nMillisecond = 10;
    EXPECT_EQ(time.toString(), "2024-3-5,7:8:9:10");
}

TEST(TimeTools, NowIsTheLocalCalendarTime)
{
    const std::time_t before = std::time(nullptr);
    const ruvo::MyTime now = ruvo::TimeTools::getNowTime();
    std::tm local{};
    localtime_r(&before, &local);
    // The C library counts years from 1900 and months from 0, while MyTime holds them as people
    // write them.
    EXPECT_EQ(now.m_nYear, local.tm_year + 1900);
    EXPECT_EQ(now.m_nMonth, local.tm_mon + 1);
    EXPECT_TRUE(now.m_nMillisecond >= 0 && now.m_nMillisecond <= 999);

    const long stamp = ruvo::TimeTools::getTimestamp();
    EXPECT_GE(stamp / 1000, static_cast<long>(before) - 1);
}

namespace {

struct Counted
{
    static inline int made = 0;
    Counted() { ++made; }
};

// Throws on its first construction only. The count goes up before the throw, so the failed attempt
// is included.
struct FailsOnce
{
    static inline int attempts = 0;
    FailsOnce()
    {
        if (attempts++ == 0) {
            throw std::runtime_error("not ready");
        }
    }
};

} // namespace

TEST(Singleton, MakesOneInstanceOnFirstUseAndRetriesAfterAThrow)
{
    Counted* first = ruvo::Singleton<Counted>::getIntance();
    EXPECT_EQ(ruvo::Singleton<Counted>::getIntance(), first);
    EXPECT_EQ(Counted::made, 1);

    // A constructor that throws leaves no instance behind, so the next call constructs again,
    // which makes two attempts.
    EXPECT_THROW(ruvo::Singleton<FailsOnce>::getIntance(), std::runtime_error);
    EXPECT_NE(ruvo::Singleton<FailsOnce>::getIntance(), nullptr);
    EXPECT_EQ(FailsOnce::attempts, 2);
}

TEST(TimeTools, AStandInClockIsReadUntilItIsTakenAway)
{
    ruvo::MyTime leapDay;
    leapDay.m_nYear = 2028;
    leapDay.m_nMonth = 2;
    leapDay.m_nDay = 29;
    leapDay.m_nHour = 23;
    leapDay.m_nMinute = 59;
    leapDay.m_nSecond = 59;
    leapDay.m_nMillisecond = 250;
    // The time is captured by value, so the source does not depend on the local variable.
    ruvo::TimeTools::setClockSource([leapDay] { return leapDay; });
    EXPECT_EQ(ruvo::TimeTools::getNowTime().toString(), "2028-2-29,23:59:59:250");
    EXPECT_EQ(ruvo::TimeTools::getTimestamp(), ruvo::TimeTools::toUtcSeconds(leapDay) * 1000 + 250000);
    // Null brings back the real clock; otherwise later callers would stay on the leap day.
    ruvo::TimeTools::setClockSource(nullptr);
    EXPECT_GE(ruvo::TimeTools::getNowTime().m_nYear, 2024);

    // One second on, the calendar turns over to March without a time zone in the way.
    const ruvo::MyTime next = ruvo::TimeTools::fromUtcSeconds(ruvo::TimeTools::toUtcSeconds(leapDay) + 1, 0);
    EXPECT_EQ(next.toString(), "2028-3-1,0:0:0:0");
}
