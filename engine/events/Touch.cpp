/*
 * A new touch has its current, previous and start locations equal, so its delta is zero until the
 * first moveTo.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location)
{
    return make<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location)
{
    m_id = id;
    m_location = location;
    m_previous = location;
    m_start = location;
    return true;
}

void Touch::moveTo(const Vec2& location)
{
    m_previous = m_location;
    m_location = location;
}

} // namespace engine
