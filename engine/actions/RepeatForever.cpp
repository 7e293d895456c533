/*
 * Steps an inner interval action and starts it over on the same target each time it is done. The
 * run ends only from outside, through stop(), which also stops the inner action.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(IntervalAction* action)
{
    return make<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action)
{
    m_inner = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    m_inner->step(dt);
    // The inner step may have stopped this action, for example by removing the node; restarting
    // would then run on no target.
    if (m_target == nullptr || !m_inner->isDone()) {
        return;
    }
    // One restart per frame at most, so an inner action of no length cannot spin.
    const float leftOver = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    m_inner->step(0.0f);
    // Checked again, as the first step of the new round may also have stopped this action.
    if (m_target != nullptr && leftOver > 0.0f) {
        m_inner->step(leftOver);
    }
}

void RepeatForever::stop()
{
    m_inner->stop();
    Action::stop();
}

} // namespace engine
