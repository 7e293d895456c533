/*
 * Supplies the current date and time and converts between broken-down fields and UTC seconds.
 * `getNowTime` and `getTimestamp` ask a replaceable clock first and fall back to the system clock
 * when none is set. That clock is one process-wide function object without locking, so set it
 * before other threads read the time.
 */
#include "framework/tools/TimeTools.h"

#include <ctime>
#include <utility>
#include <sys/time.h>

namespace ruvo {

namespace {

// A function-local static is built on first use, so setting a source during static initialisation
// works.
std::function<MyTime()>& clockSource()
{
    static std::function<MyTime()> source;
    return source;
}

MyTime fromFields(const std::tm& fields, int milliseconds)
{
    MyTime time;
    // `tm` counts years from 1900 and months from 0.
    time.m_nYear = fields.tm_year + 1900;
    time.m_nMonth = fields.tm_mon + 1;
    time.m_nDay = fields.tm_mday;
    time.m_nHour = fields.tm_hour;
    time.m_nMinute = fields.tm_min;
    time.m_nSecond = fields.tm_sec;
    time.m_nMillisecond = milliseconds;
    return time;
}

} // namespace

long TimeTools::toUtcSeconds(const MyTime& time)
{
    std::tm fields{};
    fields.tm_year = time.m_nYear - 1900;
    fields.tm_mon = time.m_nMonth - 1;
    fields.tm_mday = time.m_nDay;
    fields.tm_hour = time.m_nHour;
    fields.tm_min = time.m_nMinute;
    fields.tm_sec = time.m_nSecond;
    // timegm normalises out-of-range fields: day 32 of January counts as 1 February.
    return static_cast<long>(timegm(&fields));
}

MyTime TimeTools::fromUtcSeconds(long seconds, int milliseconds)
{
    const std::time_t stamp = seconds;
    std::tm fields{};
    gmtime_r(&stamp, &fields);
    return fromFields(fields, milliseconds);
}

void TimeTools::setClockSource(std::function<MyTime()> source)
{
    clockSource() = std::move(source);
}

MyTime TimeTools::getNowTime()
{
    if (clockSource()) {
        return clockSource()();
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fromFields(local, static_cast<int>(now.tv_usec / 1000));
}

long TimeTools::getTimestamp()
{
    if (clockSource()) {
        const MyTime now = clockSource()();
        return toUtcSeconds(now) * 1000 + static_cast<long>(now.m_nMillisecond) * 1000;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long>(now.tv_sec) * 1000 + static_cast<long>(now.tv_usec);
}

} // namespace ruvo
