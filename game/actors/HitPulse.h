#pragma once
// The short pulse a hit gives a ball's or a boss's picture: from its scale s, to s + step, back to
// s, to s − step and back to s, 0.02 s each, then the end callback. Made once and aimed again at
// the picture's scale each time it runs, so that hits make nothing.
//
// Usage, in an actor that pulses once at a time:
//
//     HitPulse m_cPulse{0.06f, [this] { m_bIsAttackedAnimate = false; }};
//     ...
//     m_bIsAttackedAnimate = true;
//     m_cPulse.run(picture);
#include <functional>

#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class HitPulse
{
public:
    /// Makes the pulse. `onEnd` runs at the end of every pulse; it is kept for the pulse's life.
    HitPulse(float step, std::function<void()> onEnd);

    /// Runs the pulse on `picture` from the scale it has now.
    void run(engine::Node* picture);

private:
    void make();
    void aim(float scale);

    float m_fStep;
    std::function<void()> m_fnOnEnd;
    engine::RefPtr<engine::Action> m_pPulse;
    /// The four scale steps, held by the pulse.
    engine::ScaleTo* m_pSteps[4] = {nullptr, nullptr, nullptr, nullptr};
    float m_fScale = 0.0f;
};
