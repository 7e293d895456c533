#pragma once
#include <string>

namespace ruvo {

/// A local date and time broken into seven fields; copied by value.
class MyTime
{
public:
    /// "%d-%d-%d,%d:%d:%d:%d" of the seven fields in order, without leading zeros: '2024-3-5,7:8:9:10'.
    std::string toString() const;

    int m_nYear = 0;        ///< full year, such as 2024
    int m_nMonth = 0;       ///< 1-12
    int m_nDay = 0;         ///< day of the month, 1-31
    int m_nHour = 0;        ///< 0-23
    int m_nMinute = 0;      ///< 0-59
    int m_nSecond = 0;      ///< 0-60 (a leap second)
    int m_nMillisecond = 0; ///< 0-999
};

} // namespace ruvo
