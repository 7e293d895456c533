/*
 * Each class makes one change to m_target, or one function call, in execute(); create() passes its
 * arguments on to init(), which stores them for that moment.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    return make<Show>();
}

void Show::execute()
{
    m_target->setVisible(true);
}

Hide* Hide::create()
{
    return make<Hide>();
}

void Hide::execute()
{
    m_target->setVisible(false);
}

Place* Place::create(const Vec2& position)
{
    return make<Place>(position);
}

bool Place::init(const Vec2& position)
{
    m_position = position;
    return true;
}

void Place::execute()
{
    // The position is read only now, so a setPosition() made before a run takes effect in it.
    m_target->setPosition(m_position);
}

Call* Call::create(std::function<void()> function)
{
    return make<Call>(std::move(function));
}

bool Call::init(std::function<void()> function)
{
    m_function = std::move(function);
    return true;
}

void Call::execute()
{
    // Calling an empty std::function throws, so a Call made without a function does nothing.
    if (m_function) {
        m_function();
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return make<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::execute()
{
    m_target->removeFromParentAndCleanup(m_cleanup);
}

} // namespace engine
