/*
 * Numbers screen objects from one shared counter, raised before each use.
 */
#include "framework/scene/UIBaseInfo.h"

namespace ruvo {

std::int64_t UIBaseInfo::g_nUIID = 0;

UIBaseInfo::UIBaseInfo() : m_nID(++g_nUIID)
{
}

} // namespace ruvo
