/*
 * Runs an inner action on a node fixed at creation, whichever node the wrapper itself is started
 * on. The wrapper takes over the inner duration, so it fills the same time in a sequence.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    return make<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action)
{
    if (target == nullptr || action == nullptr) {
        return false;
    }
    m_forcedTarget = target;
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // The passed node goes to the base class only; the inner action gets the held one.
    m_inner->startWithTarget(m_forcedTarget.get());
}

void TargetedAction::update(float t)
{
    m_inner->update(t);
}

void TargetedAction::stop()
{
    m_inner->stop();
    IntervalAction::stop();
}

} // namespace engine
