#include "framework/tools/TimeTools.h"

#include <ctime>
#include <sys/time.h>

namespace ruvo {

MyTime TimeTools::getNowTime()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);

    MyTime time;
    time.m_nYear = local.tm_year + 1900;
    time.m_nMonth = local.tm_mon + 1;
    time.m_nDay = local.tm_mday;
    time.m_nHour = local.tm_hour;
    time.m_nMinute = local.tm_min;
    time.m_nSecond = local.tm_sec;
    time.m_nMillisecond = static_cast<int>(now.tv_usec / 1000);
    return time;
}

long TimeTools::getTimestamp()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long>(now.tv_sec) * 1000 + static_cast<long>(now.tv_usec);
}

} // namespace ruvo
