#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(m_referenceCount > 0 && "retain of an object that was already freed");
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0 && "release of an object that was already freed");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // A release may autorelease further objects (a destructor making a temporary): they join the
    // end of the list and are released in the same pass. The list keeps its room, so a frame
    // autoreleasing no more than the frames before it allocates nothing. A drain asked for from a
    // release leaves the objects to the one under way.
    if (m_isDraining) {
        return;
    }
    m_isDraining = true;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        m_objects[i]->release();
    }
    m_objects.clear();
    m_isDraining = false;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
