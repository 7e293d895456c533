/*
 * Reuses one prebuilt sequence, rewriting its end scales only when the picture's scale has
 * changed, and builds another while the last still has a target.
 */
#include "game/actors/HitPulse.h"

#include <iterator>
#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kPulseStepTime = 0.02f;
} // namespace

HitPulse::HitPulse(float step, std::function<void()> onEnd) : m_fStep(step), m_fnOnEnd(std::move(onEnd))
{
    make();
}

void HitPulse::run(engine::Node* picture)
{
    const float scale = picture->getScale();
    // A pulse that ended this frame is let go by the action manager's next pass: a new one runs.
    if (m_pPulse->getTarget() != nullptr) {
        make();
        // Fresh steps all end at 1.0, so they need aiming even at an unchanged scale.
        aim(scale);
    } else if (scale != m_fScale) {
        aim(scale);
    }
    picture->runAction(m_pPulse.get());
}

void HitPulse::make()
{
    for (engine::ScaleTo*& step : m_pSteps) {
        step = engine::ScaleTo::create(kPulseStepTime, 1.0f);
    }
    m_pPulse = engine::Sequence::create({
        m_pSteps[0],
        m_pSteps[1],
        m_pSteps[2],
        m_pSteps[3],
        engine::Call::create([this] {
            if (m_fnOnEnd) {
                m_fnOnEnd();
            }
        }),
    });
}

void HitPulse::aim(float scale)
{
    // With a step of 0.06 and a scale of 1 the ends are 1.06, 1, 0.94 and 1, so the picture
    // finishes at its starting size.
    const float ends[4] = {scale + m_fStep, scale, scale - m_fStep, scale};
    for (std::size_t step = 0; step < std::size(ends); ++step) {
        m_pSteps[step]->setEnd(ends[step]);
    }
    m_fScale = scale;
}
