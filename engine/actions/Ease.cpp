/*
 * Runs an inner interval action over the same duration but feeds it curve(t) in place of t. Start
 * and stop are passed on to the inner action along with the base class's own.
 */
#include "engine/actions/Ease.h"

namespace engine {

BackOutEase* BackOutEase::create(IntervalAction* action)
{
    return make<BackOutEase>(action);
}

bool BackOutEase::init(IntervalAction* action)
{
    if (action == nullptr) {
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void BackOutEase::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void BackOutEase::update(float t)
{
    m_inner->update(curve(t));
}

void BackOutEase::stop()
{
    m_inner->stop();
    IntervalAction::stop();
}

float BackOutEase::curve(float t)
{
    // The usual overshoot constant: a peak about 10 % past the end.
    constexpr float kOvershoot = 1.70158f;
    // At t = 0.6, u is -0.4 and the result is 0.16 * 0.621 + 1, about 1.099, so the inner action
    // receives progress above 1.
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

} // namespace engine
