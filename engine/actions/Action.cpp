/*
 * Keeps the timing that actions share: step advances the clock and feeds update, and each new
 * start resets the clock or the done flag, so an action can run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void Action::update(float /*t*/)
{
}

bool IntervalAction::initWithDuration(float duration)
{
    setDuration(std::max(0.0f, duration));
    return true;
}

void IntervalAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

void IntervalAction::step(float dt)
{
    if (m_firstTick) {
        m_firstTick = false;
    } else {
        m_elapsed += dt;
    }
    const float duration = getDuration();
    // Asking isDone first keeps a duration of 0 away from the division and makes the final step
    // apply exactly 1.
    const float progress = isDone() ? 1.0f : std::clamp(m_elapsed / duration, 0.0f, 1.0f);
    update(progress);
}

bool IntervalAction::isDone() const
{
    return m_elapsed + kTimeTolerance >= getDuration();
}

void InstantAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_done = false;
}

void InstantAction::step(float /*dt*/)
{
    update(1.0f);
}

void InstantAction::update(float /*t*/)
{
    if (m_done) {
        return;
    }
    // Set before execute, so a step made from inside it or afterwards does nothing until the next
    // start.
    m_done = true;
    if (m_target != nullptr) {
        execute();
    }
}

} // namespace engine
