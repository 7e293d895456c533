/*
 * Two timed actions that jitter a node around its starting position and put it back on stop. Shake
 * moves its target from side to side, while ShakeM draws a fresh offset for each update and places
 * its added nodes with the target. Both draw from one shared generator, which a Shake reseeds at
 * its first start, so shakes running together affect each other's numbers.
 */
#include "framework/scene/Shake.h"

#include <cstdint>
#include <random>

#include "framework/tools/TimeTools.h"

namespace ruvo {

namespace {

std::mt19937& shakeGenerator()
{
    static std::mt19937 generator;
    return generator;
}

/// 0 to 2^31 - 1, the range of the platform's own rand.
std::uint32_t nextShakeDraw()
{
    return shakeGenerator()() >> 1;
}

/// A draw in [0, 1).
float nextShakeUnit()
{
    constexpr float kTwoToTheMinus31 = 1.0f / 2147483648.0f;
    return static_cast<float>(nextShakeDraw()) * kTwoToTheMinus31;
}

/// 1 % to 100 % of `strength`, in steps of 1 %.
float nextMagnitude(float strength)
{
    // A draw of 249 gives 49 + 1 = 50, so a strength of 10 yields 5.
    return static_cast<float>(nextShakeDraw() % 100 + 1) * 0.01f * strength;
}

} // namespace

// -- Shake -------------------------------------------------------------------------------------

Shake* Shake::create(float duration, float strengthX, float strengthY)
{
    return engine::make<Shake>(duration, strengthX, strengthY);
}

Shake* Shake::create(float duration, float strength)
{
    return create(duration, strength, strength);
}

bool Shake::init(float duration, float strengthX, float strengthY)
{
    if (!initWithDuration(duration)) {
        return false;
    }
    m_fStrengthX = strengthX;
    m_fStrengthY = strengthY;
    return true;
}

void Shake::startWithTarget(engine::Node* target)
{
    IntervalAction::startWithTarget(target);
    // Only the first start records the position, so a restart in mid-shake does not take a
    // displaced position as the centre.
    if (!m_bStarted) {
        m_bStarted = true;
        m_startPosition = target->getPosition();
        // The game's clock, so a replayed session (which replays the clock) shakes alike.
        const auto stamp = static_cast<std::uint64_t>(TimeTools::getTimestamp());
        shakeGenerator().seed(static_cast<std::uint32_t>(stamp & 0xFFFFFFFFu));
    }
}

void Shake::update(float /*t*/)
{
    if (m_target == nullptr) {
        return;
    }
    // Each axis draws a new size on every second update and reuses it with the opposite sign on
    // the next: a size of 3 moves x by -3, then by +3.
    m_bPhaseX = !m_bPhaseX;
    m_bPhaseY = !m_bPhaseY;
    if (m_bPhaseX) {
        m_fLastX = nextMagnitude(m_fStrengthX);
    }
    if (m_bPhaseY) {
        m_fLastY = nextMagnitude(m_fStrengthY);
    }
    const float offsetX = m_bPhaseX ? -m_fLastX : m_fLastX;
    const float offsetY = m_bPhaseY ? m_fLastY : -m_fLastY;
    m_target->setPosition(m_startPosition + engine::Vec2{offsetX, offsetY});
}

void Shake::stop()
{
    if (m_target != nullptr) {
        m_target->setPosition(m_startPosition);
    }
    IntervalAction::stop();
}

// -- ShakeM ------------------------------------------------------------------------------------

ShakeM* ShakeM::createWithStrength(float duration, float strengthX, float strengthY)
{
    return engine::make<ShakeM>(duration, strengthX, strengthY);
}

ShakeM* ShakeM::create(float duration, float strength)
{
    return createWithStrength(duration, strength, strength);
}

bool ShakeM::init(float duration, float strengthX, float strengthY)
{
    if (!initWithDuration(duration)) {
        return false;
    }
    m_fStrengthX = strengthX;
    m_fStrengthY = strengthY;
    return true;
}

void ShakeM::addTargetNode(engine::Node* node)
{
    if (node != nullptr) {
        m_vecTargetNodes.emplace_back(node);
    }
}

void ShakeM::startWithTarget(engine::Node* target)
{
    // After a run that reached its end, further starts are ignored.
    if (m_bRanToEnd) {
        return;
    }
    IntervalAction::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void ShakeM::update(float /*t*/)
{
    if (m_target == nullptr) {
        return;
    }
    // Maps the unit draw to the range from -strength to +strength: 0.75 with strength 8 gives 12 -
    // 8 = 4.
    const float dx = nextShakeUnit() * 2.0f * m_fStrengthX - m_fStrengthX;
    const float dy = nextShakeUnit() * 2.0f * m_fStrengthY - m_fStrengthY;
    placeAll(m_startPosition + engine::Vec2{dx, dy});
}

void ShakeM::stop()
{
    if (m_target != nullptr) {
        placeAll(m_startPosition);
        // A run stopped early leaves this false, so the action can start again.
        m_bRanToEnd = isDone();
    }
    IntervalAction::stop();
}

void ShakeM::placeAll(const engine::Vec2& position)
{
    // Callers must have checked m_target. Added nodes take the target's position itself, not an
    // offset from their own.
    m_target->setPosition(position);
    for (const auto& node : m_vecTargetNodes) {
        node->setPosition(position);
    }
}

} // namespace ruvo
