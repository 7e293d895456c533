#pragma once
// One finger on the screen, from its touch-down to its lift, in design coordinates (y up).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase
{
    Began,
    Moved,
    Ended,
    Cancelled,
};

class Touch : public Ref
{
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    /// A new location; the old one becomes the previous location.
    void moveTo(const Vec2& location);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace engine
