/*
 * Writes the seven date and time fields as one text through the shared printf-style formatter.
 */
#include "framework/tools/MyTime.h"

#include "framework/tools/StringTools.h"

namespace ruvo {

std::string MyTime::toString() const
{
    return StringTools::format("%d-%d-%d,%d:%d:%d:%d", m_nYear, m_nMonth, m_nDay, m_nHour, m_nMinute, m_nSecond,
                               m_nMillisecond);
}

} // namespace ruvo
