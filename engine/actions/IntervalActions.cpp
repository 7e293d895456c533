/*
 * Moves, scales and fades a node by interpolating between a start value and an end value. init()
 * stores the goal, startWithTarget() reads the node's present state, and update() sets the
 * property from that start and the progress t. Because the start is read anew, the same action can
 * be run again from wherever the node then is.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Delay* Delay::create(float duration)
{
    return make<Delay>(duration);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return make<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
    // Fixed for the whole run: a later setEnd() does not bend the path already under way.
    m_delta = m_end - m_start;
}

void MoveTo::update(float t)
{
    if (m_target != nullptr) {
        // The end point is set directly, so rounding in start + delta cannot leave the node
        // slightly off.
        m_target->setPosition(t >= 1.0f ? m_end : m_start + m_delta * t);
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return make<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    if (m_target != nullptr) {
        // Worked out from the start point each time, so errors do not add up over the frames. From
        // x = 10 with a delta of 100, t = 0.25 gives 35.
        m_target->setPosition(m_start + m_delta * t);
    }
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return make<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (m_target != nullptr) {
        // Each axis has its own start and end, so a node scaled unevenly can still reach an even
        // scale.
        m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return make<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    m_end = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target != nullptr) {
        // In float, so that fading down gives a negative difference. From 255 to 0, t = 0.5 gives
        // 127.5, which lround takes to 128; a plain cast would cut it to 127.
        const float value = static_cast<float>(m_start) + (static_cast<float>(m_end) - static_cast<float>(m_start)) * t;
        m_target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }
}

FadeIn* FadeIn::create(float duration)
{
    return make<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration)
{
    return make<FadeOut>(duration);
}

} // namespace engine
